// Code conversion: the stepping rules of every mode, the telling cells of the
// tables, and the tables checked cell by cell against the system's own code
// pages.
#include "frame/core/frame.h"
#include "frame/text/tables/code_tables.h"
#include "frame/text/convert_code.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

namespace {

// Bytes as "D0 B6 41", so that a failure shows which byte differs.
std::string Hex(const char* bytes) {
    std::string shown;
    for (const char* at = bytes; at && *at; at++) {
        char part[4];
        wsprintfA(part, shown.empty() ? "%02X" : " %02X", static_cast<unsigned char>(*at));
        shown += part;
    }
    return shown;
}

std::string Converted(const char* text, int32_t mode) {
    Text result = ConvertCode(text, mode);
    std::string shown = Hex(result);
    FreeBlock(result);
    return shown;
}

struct ConvertCase {
    int32_t mode;
    const char* text;
    const char* expected;
};

class ConvertCodeCases : public testing::TestWithParam<ConvertCase> {};

// Each mode's own function, which links only that mode's tables (null for
// a mode that has none).
Text (*const kModeFunctions[])(const char*) = {
    nullptr, ConvertGbkToBig5, ConvertBig5ToGbk, ConvertGbkToSimplified, ConvertGbkToTraditional,
    ConvertBig5ToSimplifiedGbk, ConvertGbkToShiftJis, ConvertShiftJisToGbk,
};

TEST_P(ConvertCodeCases, GivesTheBytes) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(Converted(c.text, c.mode), Hex(c.expected)) << "mode " << c.mode;
    if (c.mode > 0 && c.mode < 8) {
        Text result = kModeFunctions[c.mode](c.text);
        EXPECT_EQ(Hex(result), Hex(c.expected)) << "the function of mode " << c.mode;
        FreeBlock(result);
    }
}

INSTANTIATE_TEST_SUITE_P(CellsAndSteps, ConvertCodeCases, testing::Values(
    // Mode 1, GBK to BIG5 in traditional forms.
    ConvertCase{1, "卸载", "\xA8\xF8\xB8\xFC"},
    ConvertCase{1, "載", "\xB8\xFC"},
    ConvertCase{1, "删", "\xA7\x52"},          // 刪
    ConvertCase{1, "么", "\xA4\x5C"},          // keeps its form
    ConvertCase{1, "\x87\xF8", "\xB0\xEA"},    // 國
    ConvertCase{1, "？", "\xA1\x53"},          // ﹖
    ConvertCase{1, "　", "\xA1\x40"},          // ideographic space
    ConvertCase{1, "镕", "\xA1\x40"},          // no BIG5 form
    ConvertCase{1, "Setup 2.0 a卸b", "Setup 2.0 a\xA8\xF8" "b"},
    ConvertCase{1, "\x81\x7F\xFE\xFF\x80\x40", "\x81\x7F\xFE\xFF\x80\x40"},  // outside the table

    // Mode 3, traditional to simplified forms within GBK.
    ConvertCase{3, "卸载么删？　镕", "卸载么删？　镕"},
    ConvertCase{3, "載", "载"},
    ConvertCase{3, "\x87\xF8", "国"},

    // Mode 4, simplified to traditional forms within GBK.
    ConvertCase{4, "卸載？　", "卸載？　"},
    ConvertCase{4, "载", "載"},
    ConvertCase{4, "删", "\x84\x68"},          // 刪
    ConvertCase{4, "么", "\xFC\x4E"},          // 麼
    ConvertCase{4, "\x87\xF8", "\x87\xF8"},    // 國
    ConvertCase{4, "镕", "\xE6\x67"},          // 鎔

    // Mode 2, BIG5 to GBK keeping forms; codes that are no character stay.
    ConvertCase{2, "\xB8\xFC", "載"},
    ConvertCase{2, "\xA6\xE8", "西"},
    ConvertCase{2, "\xA1\x40", "　"},
    ConvertCase{2, "\xA0\x40", "\xA0\x40"},
    ConvertCase{2, "\xC6\xA1", "\xC6\xA1"},
    ConvertCase{2, "x\xA4\x80\xA6\xE8", "x\xA4\x80西"},  // trail byte outside the table

    // Mode 5, BIG5 to GBK in simplified forms.
    ConvertCase{5, "\xB8\xFC", "载"},
    ConvertCase{5, "\xA8\xF8\xB8\xFC", "卸载"},

    // Mode 6, GBK to Shift-JIS.
    ConvertCase{6, "影音", "\x89\x65\x89\xB9"},
    ConvertCase{6, "载", "\x8D\xDA"},          // by its traditional form 載
    ConvertCase{6, "说", "\x90\xE0"},          // by the variant 説
    ConvertCase{6, "您", "??"},
    ConvertCase{6, "录", "??"},                // neither it nor 錄 is Japanese
    ConvertCase{6, "、，＂", "\x81\x45\x81\x41\x81\x8D"},
    ConvertCase{6, "\xA3\xA0有“”代", "\x81\x40\x97\x4C\x81\x75\x81\x76\x91\xE3"},
    ConvertCase{6, "　", "\x81\x40"},          // the first of the cells that hold it
    ConvertCase{6, "日語", "\x93\xFA\x8C\xEA"},
    ConvertCase{6, "a\x80\x40" "b\x81\x7F\xFF\x40", "a??b????"},  // outside GBK

    // Mode 7, Shift-JIS to GBK.
    ConvertCase{7, "\x89\x65\x89\xB9", "影音"},
    ConvertCase{7, "\x93\xFA\x8C\xEA", "日語"},
    ConvertCase{7, "\x81\x40\x81\x45\x97\x4C", "\xA3\xA0、有"},
    ConvertCase{7, "\x85\x40", "　"},          // no character
    ConvertCase{7, "\xB1" "A", "?A"},          // half-width katakana
    ConvertCase{7, "\xB1\x89\x65", "?影"},     // the trail byte converted on its own
    ConvertCase{7, "\x89\x7F\x89\xFD", "?\x7F?\xFD"},

    // Any other mode: an unchanged copy.
    ConvertCase{0, "卸载\xB1", "卸载\xB1"},
    ConvertCase{8, "卸载\xB1", "卸载\xB1"},
    ConvertCase{-1, "卸载", "卸载"},

    // A lone lead byte before the terminating zero stays and ends the run.
    ConvertCase{0, "A\xD0", "A\xD0"},
    ConvertCase{1, "卸\xD0", "\xA8\xF8\xD0"},
    ConvertCase{2, "\xB8\xFC\xB8", "載\xB8"},
    ConvertCase{3, "載\xDD", "载\xDD"},
    ConvertCase{4, "载\xD4", "載\xD4"},
    ConvertCase{5, "\xB8\xFC\xB8", "载\xB8"},
    ConvertCase{6, "影\xD3", "\x89\x65\xD3"},
    ConvertCase{7, "\x89\x65\x89", "影\x89"},
    ConvertCase{7, "\xB1", "\xB1"},
    ConvertCase{8, "A\xD0", "A\xD0"}));

// Mode 6 for each GBK character whose Japanese form is another character.
INSTANTIATE_TEST_SUITE_P(JapaneseForms, ConvertCodeCases, testing::Values(
    ConvertCase{6, "吴", "\x8C\xE0"},  // 呉
    ConvertCase{6, "吳", "\x8C\xE0"},  // 呉
    ConvertCase{6, "钵", "\x94\xAB"},  // 鉢
    ConvertCase{6, "缽", "\x94\xAB"},  // 鉢
    ConvertCase{6, "步", "\x95\xE0"},  // 歩
    ConvertCase{6, "查", "\x8D\xB8"},  // 査
    ConvertCase{6, "户", "\x8C\xCB"},  // 戸
    ConvertCase{6, "戶", "\x8C\xCB"},  // 戸
    ConvertCase{6, "姬", "\x95\x50"},  // 姫
    ConvertCase{6, "绝", "\x90\xE2"},  // 絶
    ConvertCase{6, "絕", "\x90\xE2"},  // 絶
    ConvertCase{6, "渴", "\x8A\x89"},  // 渇
    ConvertCase{6, "捆", "\x8D\xAB"},  // 梱
    ConvertCase{6, "历", "\x97\xEF"},  // 暦
    ConvertCase{6, "歷", "\x97\xEF"},  // 暦
    ConvertCase{6, "镰", "\x8A\x99"},  // 鎌
    ConvertCase{6, "鐮", "\x8A\x99"},  // 鎌
    ConvertCase{6, "每", "\x96\x88"},  // 毎
    ConvertCase{6, "启", "\x8C\x5B"},  // 啓
    ConvertCase{6, "啟", "\x8C\x5B"},  // 啓
    ConvertCase{6, "搔", "\x91\x7E"},  // 掻
    ConvertCase{6, "涉", "\x8F\xC2"},  // 渉
    ConvertCase{6, "瘦", "\x91\x89"},  // 痩
    ConvertCase{6, "说", "\x90\xE0"},  // 説
    ConvertCase{6, "說", "\x90\xE0"},  // 説
    ConvertCase{6, "岁", "\x8D\xCE"},  // 歳
    ConvertCase{6, "歲", "\x8D\xCE"},  // 歳
    ConvertCase{6, "吞", "\x93\xDB"},  // 呑
    ConvertCase{6, "污", "\x89\x98"},  // 汚
    ConvertCase{6, "娱", "\x8C\xE2"},  // 娯
    ConvertCase{6, "娛", "\x8C\xE2"},  // 娯
    ConvertCase{6, "缘", "\x89\x8F"},  // 縁
    ConvertCase{6, "緣", "\x89\x8F"},  // 縁
    ConvertCase{6, "值", "\x92\x6C"},  // 値
    ConvertCase{6, "众", "\x8F\x4F"},  // 衆
    ConvertCase{6, "眾", "\x8F\x4F"}));  // 衆

TEST(ConvertCode, GivesTheEmptyTextForAnEmptyTextInEveryMode) {
    for (int32_t mode = 0; mode <= 8; mode++) {
        EXPECT_EQ(ConvertCode(nullptr, mode), nullptr) << "mode " << mode;
        EXPECT_EQ(ConvertCode("", mode), nullptr) << "mode " << mode;
    }
    for (int32_t mode = 1; mode < 8; mode++) {
        EXPECT_EQ(kModeFunctions[mode](nullptr), nullptr) << "the function of mode " << mode;
        EXPECT_EQ(kModeFunctions[mode](""), nullptr) << "the function of mode " << mode;
    }
}

TEST(ConvertCode, LeavesItsArgumentAloneAndKeepsTheLength) {
    char text[] = "卸载 影音";
    Text result = ConvertCode(text, 6);
    EXPECT_EQ(std::string(text), "卸载 影音");
    EXPECT_NE(result, text);
    EXPECT_EQ(strlen(result), strlen(text));
    FreeBlock(result);
}

// The system's own conversion, one double-byte code at a time: the character,
// or 0 where the code page has none for the code (the user-defined codes,
// which Windows maps into the Private Use Area, count as none).
wchar_t Decode(UINT codePage, const unsigned char* code) {
    wchar_t characters[2];
    int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS,
                                    reinterpret_cast<const char*>(code), 2, characters, 2);
    if (count != 1 || (characters[0] >= 0xE000 && characters[0] <= 0xF8FF))
        return 0;
    return characters[0];
}

// The double-byte code of the character in the code page, or "" where it has
// none (no best fit).
std::string Encode(UINT codePage, wchar_t character) {
    char code[4];
    BOOL defaulted = FALSE;
    int count = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &character, 1, code, 4,
                                    nullptr, &defaulted);
    return count == 2 && !defaulted ? std::string(code, 2) : std::string();
}

std::string Cell(const unsigned char* table, int32_t cell) {
    return std::string(reinterpret_cast<const char*>(table + cell * 2), 2);
}

// A table from another code page into GBK: each cell holds the GBK code of
// the character the system decodes from the cell's code, or, where GBK has
// none, the table's stand-in (the BIG5 code kept as it is, the ideographic
// space for Shift-JIS).
struct SourceTable {
    const char* name;
    UINT codePage;
    int leadFirst, leadLast, trailFirst, trailLast;
    int32_t (*cell)(unsigned char lead, unsigned char trail);
    const unsigned char* (*table)();
    const char* standIn;  // null: the code itself
    int32_t leastMapped;
};

class CodeTableToGbk : public testing::TestWithParam<SourceTable> {};

TEST_P(CodeTableToGbk, FollowsTheSystemCodePages) {
    const SourceTable& source = GetParam();
    int32_t mapped = 0;
    for (int lead = source.leadFirst; lead <= source.leadLast; lead++) {
        for (int trail = source.trailFirst; trail <= source.trailLast; trail++) {
            int32_t cell = source.cell(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            if (cell < 0)
                continue;
            const unsigned char code[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            wchar_t character = Decode(source.codePage, code);
            std::string gbk = character ? Encode(936, character) : std::string();
            std::string own(reinterpret_cast<const char*>(code), 2);
            std::string expected = !gbk.empty() ? gbk : source.standIn ? source.standIn : own;
            EXPECT_EQ(Hex(Cell(source.table(), cell).c_str()), Hex(expected.c_str()))
                << source.name << " " << Hex(own.c_str());
            mapped += !gbk.empty();
        }
    }
    EXPECT_GT(mapped, source.leastMapped);
}

INSTANTIATE_TEST_SUITE_P(CodeTables, CodeTableToGbk, testing::Values(
    SourceTable{"Big5", 950, 0xA0, 0xFE, 0x40, 0xFE, Big5Cell, Big5ToGbkTable, nullptr, 13000},
    SourceTable{"ShiftJis", 932, 0x81, 0xFC, 0x40, 0xFC, ShiftJisCell, ShiftJisToGbkTable, "\xA1\xA1", 7000}),
    [](const testing::TestParamInfo<SourceTable>& info) { return std::string(info.param.name); });

// Mode 1 gives the BIG5 code of the form that mode 4 gives, else of the
// character itself, else the ideographic space; the system decides which
// codes those are. 么, ？ and 镕 are the product's own cells.
TEST(CodeTables, GbkToBig5AgreesWithTraditionalFormsAndTheSystemCodePages) {
    const std::string fixed[] = {"么", "？", "镕"};
    for (int lead = 0x81; lead <= 0xFE; lead++) {
        for (int trail = 0x40; trail <= 0xFE; trail++) {
            int32_t cell = GbkCell(lead, trail);
            if (cell < 0)
                continue;
            const unsigned char code[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            std::string own(reinterpret_cast<const char*>(code), 2);
            if (own == fixed[0] || own == fixed[1] || own == fixed[2])
                continue;
            std::string big5;
            wchar_t character = Decode(936, code);
            if (character) {
                std::string traditional = Cell(GbkTraditionalTable(), cell);
                big5 = Encode(950, Decode(936, reinterpret_cast<const unsigned char*>(traditional.data())));
                if (big5.empty())
                    big5 = Encode(950, character);
            }
            EXPECT_EQ(Hex(Cell(GbkToBig5Table(), cell).c_str()), Hex((big5.empty() ? "\xA1\x40" : big5).c_str()))
                << "GBK " << Hex(own.c_str());
        }
    }
}

// Modes 3 and 4 never give a code that is no character, and change a code
// only where it stands for a character.
TEST(CodeTables, GbkFormsAreCharactersOfTheSystemCodePage) {
    for (const unsigned char* table : {GbkSimplifiedTable(), GbkTraditionalTable()}) {
        int32_t changed = 0;
        for (int lead = 0x81; lead <= 0xFE; lead++) {
            for (int trail = 0x40; trail <= 0xFE; trail++) {
                int32_t cell = GbkCell(lead, trail);
                if (cell < 0)
                    continue;
                const unsigned char code[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                std::string own(reinterpret_cast<const char*>(code), 2);
                std::string form = Cell(table, cell);
                if (form == own)
                    continue;
                changed++;
                EXPECT_NE(Decode(936, code), 0) << "GBK " << Hex(own.c_str());
                EXPECT_NE(Decode(936, reinterpret_cast<const unsigned char*>(form.data())), 0)
                    << "GBK " << Hex(own.c_str()) << " gives " << Hex(form.c_str());
            }
        }
        EXPECT_GT(changed, 2000);
    }
}

}  // namespace
