// Modes 6 and 7: GBK to Shift-JIS by searching the Shift-JIS cell table (and
// the traditional forms' table for simplified characters), and back by
// indexing it. Codes are held as lead byte * 256 + trail byte.
#include "frame/text/convert_code.h"
#include "frame/text/conversion_steps.h"
#include "frame/text/tables/code_tables.h"

struct SpecialPair {
    uint16_t shiftJis;
    uint16_t gbk;
};

// Codes paired ahead of any table look-up, in both directions: punctuation
// that the two scripts write differently, the ideographic space, 有 and 代.
// Searched in this order.
static const SpecialPair SpecialPairs[] = {
    {0x8145, 0xA1A2},  // ・ for 、
    {0x8141, 0xA3AC},  // 、 for ，
    {0x818D, 0xA3A2},  // ″ for ＂
    {0x8140, 0xA3A0},  // ideographic space
    {0x974C, 0xD3D0},  // 有
    {0x8175, 0xA1B0},  // 「 for “
    {0x8176, 0xA1B1},  // 」 for ”
    {0x91E3, 0xB4FA},  // 代
};

struct VariantPair {
    uint16_t from;
    uint16_t to;
};

// GBK characters whose Japanese form is another GBK character; searched in
// this order.
static const VariantPair VariantPairs[] = {
    {0xCEE2, 0x85D2}, {0x85C7, 0x85D2},  // 吴 吳: 呉
    {0xB2A7, 0xE35C}, {0xC08F, 0xE35C},  // 钵 缽: 鉢
    {0xB2BD, 0x9A69},                    // 步: 歩
    {0xB2E9, 0x96CB},                    // 查: 査
    {0xBBA7, 0x91F5}, {0x91F4, 0x91F5},  // 户 戶: 戸
    {0xBCA7, 0x8AAA},                    // 姬: 姫
    {0xBEF8, 0xBD7E}, {0xBD5E, 0xBD7E},  // 绝 絕: 絶
    {0xBFCA, 0x9C66},                    // 渴: 渇
    {0xC0A6, 0x9779},                    // 捆: 梱
    {0xC0FA, 0x95B7}, {0x9A76, 0x95B7},  // 历 歷: 暦
    {0xC1AD, 0xE660}, {0xE7A0, 0xE660},  // 镰 鐮: 鎌
    {0xC3BF, 0x9AB0},                    // 每: 毎
    {0xC6F4, 0x8699}, {0x86A2, 0x8699},  // 启 啟: 啓
    {0xC9A6, 0x92FB},                    // 搔: 掻
    {0xC9E6, 0x9C68},                    // 涉: 渉
    {0xCADD, 0xAF6C},                    // 瘦: 痩
    {0xCBB5, 0xD568}, {0xD566, 0xD568},  // 说 說: 説
    {0xCBEA, 0x9A72}, {0x9A71, 0x9A72},  // 岁 歲: 歳
    {0xCDCC, 0x85D7},                    // 吞: 呑
    {0xCEDB, 0x9B41},                    // 污: 汚
    {0xD3E9, 0x8AD8}, {0x8ACA, 0x8AD8},  // 娱 娛: 娯
    {0xD4B5, 0xBF46}, {0xBE89, 0xBF46},  // 缘 緣: 縁
    {0xD6B5, 0x828E},                    // 值: 値
    {0xD6DA, 0xD05C}, {0xB18A, 0xD05C},  // 众 眾: 衆
};

static uint16_t ReadCode(const unsigned char* at) {
    return static_cast<uint16_t>(at[0] << 8 | at[1]);
}

static void WriteCode(unsigned char* at, uint16_t code) {
    at[0] = static_cast<unsigned char>(code >> 8);
    at[1] = static_cast<unsigned char>(code);
}

// The first cell that holds the GBK code: a character with several
// Shift-JIS codes (the ideographic space fills every empty cell) takes the
// first of them. The texts converted are short, so no reverse index.
static int32_t FindShiftJisCell(uint16_t gbk) {
    unsigned char lead = static_cast<unsigned char>(gbk >> 8);
    unsigned char trail = static_cast<unsigned char>(gbk);
    const unsigned char* table = ShiftJisToGbkTable();
    for (int32_t cell = 0; cell < kShiftJisCellCount; cell++) {
        if (table[cell * 2] == lead && table[cell * 2 + 1] == trail)
            return cell;
    }
    return -1;
}

static uint16_t ShiftJisCode(int32_t cell) {
    int32_t lead = 0x81 + cell / kShiftJisRowLength;
    if (lead >= 0xA0)
        lead += 0x40;
    int32_t trail = 0x40 + cell % kShiftJisRowLength;
    if (trail >= 0x7F)
        trail += 1;
    return static_cast<uint16_t>(lead << 8 | trail);
}

static const uint16_t kUnknown = '?' << 8 | '?';

static uint16_t GbkToShiftJis(const unsigned char* at) {
    uint16_t code = ReadCode(at);
    for (const SpecialPair& pair : SpecialPairs) {
        if (pair.gbk == code)
            return pair.shiftJis;
    }
    for (const VariantPair& pair : VariantPairs) {
        if (pair.from == code) {
            code = pair.to;
            break;
        }
    }
    int32_t cell = FindShiftJisCell(code);
    if (cell >= 0)
        return ShiftJisCode(cell);

    // A simplified character that Japanese lacks may have its traditional
    // form there.
    int32_t own = GbkCell(at[0], at[1]);
    if (own < 0)
        return kUnknown;
    uint16_t traditional = ReadCode(GbkTraditionalTable() + own * 2);
    if (traditional == code)
        return kUnknown;
    cell = FindShiftJisCell(traditional);
    return cell >= 0 ? ShiftJisCode(cell) : kUnknown;
}

void GbkToShiftJisStep(unsigned char* text) {
    WalkDoubleBytes(text, [](unsigned char* at) {
        WriteCode(at, GbkToShiftJis(at));
        return 2;
    });
}

void ShiftJisToGbkStep(unsigned char* text) {
    WalkDoubleBytes(text, [](unsigned char* at) {
        int32_t cell = ShiftJisCell(at[0], at[1]);
        if (cell < 0) {
            // Not a double-byte code (a half-width katakana, for one): the
            // lead byte alone is lost and the next byte stands for itself.
            at[0] = '?';
            return 1;
        }
        uint16_t code = ReadCode(at);
        uint16_t gbk = ReadCode(ShiftJisToGbkTable() + cell * 2);
        for (const SpecialPair& pair : SpecialPairs) {
            if (pair.shiftJis == code) {
                gbk = pair.gbk;
                break;
            }
        }
        WriteCode(at, gbk);
        return 2;
    });
}

Text ConvertGbkToShiftJis(const char* text) {
    return ConvertedCopy(text, GbkToShiftJisStep);
}

Text ConvertShiftJisToGbk(const char* text) {
    return ConvertedCopy(text, ShiftJisToGbkStep);
}
