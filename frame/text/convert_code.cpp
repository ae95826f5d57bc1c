#include "frame/text/convert_code.h"
#include "frame/text/tables/code_tables.h"
#include "frame/text/shift_jis_conversion.h"

// One pass over the text, replacing each code that the table indexes (the
// cell function says where, or -1 for a code outside its ranges).
static void ConvertByTable(unsigned char* text, int32_t (*cellOf)(unsigned char, unsigned char),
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

static void ConvertGbk(unsigned char* text, const unsigned char* table) {
    ConvertByTable(text, GbkCell, table);
}

static void ConvertBig5(unsigned char* text) {
    ConvertByTable(text, Big5Cell, Big5ToGbkTable);
}

Text ConvertCode(const char* text, int32_t mode) {
    if (!text || !*text)
        return nullptr;
    Text result = CopyText(text);
    auto bytes = reinterpret_cast<unsigned char*>(result);
    switch (mode) {
    case kGbkToBig5:
        ConvertGbk(bytes, GbkToBig5Table);
        break;
    case kBig5ToGbk:
        ConvertBig5(bytes);
        break;
    case kGbkToSimplified:
        ConvertGbk(bytes, GbkSimplifiedTable);
        break;
    case kGbkToTraditional:
        ConvertGbk(bytes, GbkTraditionalTable);
        break;
    case kBig5ToSimplifiedGbk:
        ConvertBig5(bytes);
        ConvertGbk(bytes, GbkSimplifiedTable);
        break;
    case kGbkToShiftJis:
        ConvertGbkToShiftJis(bytes);
        break;
    case kShiftJisToGbk:
        ConvertShiftJisToGbk(bytes);
        break;
    default:
        break;
    }
    return result;
}
