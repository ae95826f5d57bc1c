// Conversion between the Chinese and Japanese double-byte encodings GBK,
// BIG5 and Shift-JIS, and between simplified and traditional forms in GBK.
// The tables are large: only a program that converts links this library,
// and a program that calls the functions of single modes links only the
// tables of those modes. ConvertCode, which takes any mode, links them all.
#pragma once

#include "frame/text/text.h"

enum ConversionMode : int32_t {
    kGbkToBig5 = 1,            // simplified characters take their traditional forms
    kBig5ToGbk = 2,            // characters keep their forms
    kGbkToSimplified = 3,
    kGbkToTraditional = 4,
    kBig5ToSimplifiedGbk = 5,  // mode 2, then mode 3
    kGbkToShiftJis = 6,
    kShiftJisToGbk = 7,
};

// A new Text of the same length as text, converted as the mode says; any
// other mode gives an unchanged copy, an empty text the empty text (null).
// Codes outside a table's ranges stay as they are in modes 1 to 5, become
// "??" in mode 6 and cost their first byte a "?" in mode 7.
Text ConvertCode(const char* text, int32_t mode);

// ConvertCode in one mode each.
Text ConvertGbkToBig5(const char* text);             // mode 1
Text ConvertBig5ToGbk(const char* text);             // mode 2
Text ConvertGbkToSimplified(const char* text);       // mode 3
Text ConvertGbkToTraditional(const char* text);      // mode 4
Text ConvertBig5ToSimplifiedGbk(const char* text);   // mode 5
Text ConvertGbkToShiftJis(const char* text);         // mode 6
Text ConvertShiftJisToGbk(const char* text);         // mode 7
