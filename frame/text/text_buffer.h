// Building texts and arrays: a growable working buffer for operations that
// build their output in one scan and then hand it out as one exactly sized
// block, and a builder of arrays item by item.
#pragma once

#include "frame/text/text.h"

struct TextBuffer {
    char* data;
    int32_t length;
    int32_t capacity;
};

void AppendBytes(TextBuffer* buffer, const void* bytes, int32_t count);
// The collected bytes as a new Text (null when empty); the buffer is released.
Text TakeText(TextBuffer* buffer);
void ReleaseBuffer(TextBuffer* buffer);

// Bytes from 0x80 up start a double-byte character; the character-aware
// scans step over such a byte together with the one after it.
inline bool IsLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

// A new Text holding count bytes of text; null when count is 0.
Text CopyBytes(const char* text, int32_t count);

// A new one-dimensional array built item by item, with neither a copy of
// each item nor a resize of the array per item: each item added is a Text
// that the array will own (null is the empty text).
struct TextArrayBuilder {
    TextBuffer pointers;  // the items so far
};

inline void AddArrayItem(TextArrayBuilder* builder, Text item) {
    AppendBytes(&builder->pointers, &item, sizeof item);
}

// The array of the items added, in order; the builder is left empty.
TextArray TakeTextArray(TextArrayBuilder* builder);
