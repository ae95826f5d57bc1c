// Each conversion mode as a step that rewrites a copy of the text in place,
// and the copy that the public functions hand out. Every mode has a file of
// its own (the Shift-JIS modes share one), so that a program links the
// tables of the modes it calls and no other. Frame code only.
#pragma once

#include "frame/text/tables/code_tables.h"
#include "frame/text/text.h"

typedef void (*ConversionStep)(unsigned char* text);

// A copy of text rewritten by step; the empty text gives the empty text.
Text ConvertedCopy(const char* text, ConversionStep step);

void GbkToBig5Step(unsigned char* text);
void Big5ToGbkStep(unsigned char* text);
void GbkToSimplifiedStep(unsigned char* text);
void GbkToTraditionalStep(unsigned char* text);
void Big5ToSimplifiedGbkStep(unsigned char* text);
void GbkToShiftJisStep(unsigned char* text);
void ShiftJisToGbkStep(unsigned char* text);

// One pass over the text, replacing each code that the table indexes (the
// cell function says where, or -1 for a code outside its ranges).
inline void ConvertByTable(unsigned char* text, int32_t (*cellOf)(unsigned char, unsigned char),
                           const unsigned char* table) {
    WalkDoubleBytes(text, [cellOf, table](unsigned char* at) {
        int32_t cell = cellOf(at[0], at[1]);
        if (cell >= 0) {
            at[0] = table[cell * 2];
            at[1] = table[cell * 2 + 1];
        }
        return 2;
    });
}
