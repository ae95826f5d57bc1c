// Kind blocks: each kind's own properties as a unit record stores them after
// its common ones, read by the kind's layout (generated from
// tools/form_layout.py into frame/ui/kind_layouts.h). Frame code only.
#pragma once

#include "frame/ui/byte_reader.h"

// How a kind block stores a property: one 32-bit number, or a 32-bit byte
// count and that many bytes (a text, a file, a picture or a font).
enum KindFieldForm : uint8_t { kNumberField, kBlockField };

// A property of a kind block: its number, its form, the block version that
// first stores it and, for a number, its value in older blocks.
struct KindField {
    int32_t property;
    KindFieldForm form;
    uint8_t since;
    int32_t before;
};

struct KindLayout {
    uint32_t number;   // the kind number of the unit record
    uint32_t version;  // the newest block version the frame reads
    const KindField* fields;  // in block order
    int32_t fieldCount;
    int32_t propertyEnd;  // one past the kind's last property number
};

// The most properties a kind has, numbers 0 to 7 included.
const int32_t kMostKindProperties = 32;

// A kind block as read: its version and its properties by number, numbers
// in numbers and the others in blocks. A property that the block's version
// does not store is a number's value before that version, or no bytes.
struct KindBlock {
    uint32_t version;
    int32_t numbers[kMostKindProperties];
    ByteReader blocks[kMostKindProperties];
};

// False unless the data holds a version word and exactly the fields that
// version stores.
bool ReadKindBlock(const KindLayout& layout, ByteReader data, KindBlock* block);
