// How the form data's window and unit records store their fields. The
// fields in record order are generated from tools/form_layout.py into
// frame/ui/record_layouts.h. Frame code only.
#pragma once

#include <stdint.h>

enum RecordForm : uint8_t {
    kRecordNumber,   // one 32-bit number
    kRecordZeros,    // size bytes, read past
    kRecordName,     // bytes and a 0 byte
    kRecordBlock,    // a 32-bit byte count and that many bytes
    kRecordNumbers,  // a 32-bit count and that many 32-bit numbers
    kRecordPointer,  // a block of one 32-bit pointer number, or of none
    kRecordEvents,   // a 32-bit count and that many event and handler index pairs
    kRecordUnits,    // a window's units: their count and a block of their numbers,
                     // offsets and records
};

// A field the frame reads past and does not keep.
const int32_t kReadPast = -1;

struct RecordField {
    RecordForm form;
    uint8_t size;    // of a run of zeros
    int32_t keptAt;  // the offset in Unit of the member that keeps it, or kReadPast
};
