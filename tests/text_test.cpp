// Text values and arrays: every operation and its edges.
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "frame/text/text.h"
#include "frame/text/text_buffer.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

namespace {

// The items of an array; the array is released.
std::vector<std::string> Items(TextArray array) {
    // The items become std::string copies before the array is freed, so the result does not point
    // into released memory.
    std::vector<std::string> items = ItemsOf(array);
    FreeTextArray(array);
    return items;
}

// A search that went byte by byte would find a delimiter or a backslash in the middle of these two
// characters; the cases that use them check that whole characters are stepped over where that
// matters.
const char* const kDong = "\x96\x7C";  // 東 in GBK: its trail byte is "|"
const char* const kQian = "\x9C\x5C";  // 淺 in GBK: its trail byte is "\"

}  // namespace

// The expectations with Chinese text rest on this encoding. The byte 7C stands twice in the first
// literal, once as the delimiter and once as the second half of 東.
TEST(Literals, NarrowLiteralsAreGbkBytes) {
    EXPECT_EQ(std::string("卸载|東"), "\xD0\xB6\xD4\xD8\x7C\x96\x7C");
    EXPECT_EQ(std::string("東"), kDong);
    EXPECT_EQ(std::string("淺"), kQian);
}

TEST(JoinTexts, JoinsInOrderAndNeverGivesNull) {
    EXPECT_EQ(Released(JoinTexts("ab", "", "cd", "e")), "abcde");
    EXPECT_EQ(Released(JoinTexts(nullptr, "x", nullptr)), "x");
    EXPECT_EQ(Released(JoinTexts("", "")), "");
    const char* none = nullptr;
    // Released shows a null text as "<null>", so expecting "" checks that a real, empty text came
    // back.
    EXPECT_EQ(Released(JoinTexts(none)), "");
}

// Null is the empty text wherever it stands: nothing is copied from it.
TEST(JoinTexts, CopiesNothingFromANullText) {
    EXPECT_EQ(Released(JoinTexts(nullptr, nullptr)), "");
    EXPECT_EQ(Released(JoinTexts("a", nullptr, "b", nullptr)), "ab");
}

TEST(CopyText, KeepsNullAndCopiesAnEmptyBlock) {
    EXPECT_EQ(Released(CopyText(nullptr)), "<null>");
    EXPECT_EQ(Released(CopyText("")), "");
    const char* literal = "柚光";
    Text copy = CopyText(literal);
    // The copy must be a block of its own, because Released frees it and a literal cannot be
    // freed.
    EXPECT_NE(copy, literal);
    EXPECT_EQ(Released(copy), "柚光");
}

struct SplitCase {
    const char* text;
    const char* delimiter;  // "<default>": the argument left out
    int32_t limit;          // kNone: left out
    std::vector<std::string> items;
};
// Marks a limit that is left out, so no case can use this value as a real limit.
const int32_t kNone = 0x7FFFFFFF;

class SplitTextCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextCases, GivesTheItems) {
    const SplitCase& c = GetParam();
    TextArray array;
    // Each branch leaves out the arguments the case leaves out, so that SplitText's own defaults
    // are tested. The delimiter of a case must not be null, as a std::string is built from it.
    if (std::string(c.delimiter) == "<default>")
        array = SplitText(c.text);
    else if (c.limit == kNone)
        array = SplitText(c.text, c.delimiter);
    else
        array = SplitText(c.text, c.delimiter, c.limit);
    EXPECT_EQ(Items(array), c.items);
}

// An empty item before or between delimiters is null, but a delimiter at the end adds none: "a||b"
// gives three items, "a|b|" two and "|" a single null. A limit drops the rest instead of joining
// it to the last item, so "a|b|c" with 2 gives a and b. A limit of 0 or less gives nothing, and an
// empty delimiter leaves the text whole.
INSTANTIATE_TEST_SUITE_P(Edges, SplitTextCases, testing::Values(
    SplitCase{"a||b", "|", kNone, {"a", "<null>", "b"}},
    SplitCase{"a|b|", "|", kNone, {"a", "b"}},
    SplitCase{"|a", "|", kNone, {"<null>", "a"}},
    SplitCase{"|", "|", kNone, {"<null>"}},
    SplitCase{"", "|", kNone, {}},
    SplitCase{nullptr, "|", kNone, {}},
    SplitCase{"a,b", "<default>", kNone, {"a", "b"}},
    SplitCase{"a|b", "", kNone, {"a|b"}},
    SplitCase{"a|b|c", "|", 2, {"a", "b"}},
    SplitCase{"a|b|c", "|", 1, {"a"}},
    SplitCase{"a|b|c", "|", 0, {}},
    SplitCase{"a|b|c", "|", -1, {}},
    SplitCase{"a|b", "|", 5, {"a", "b"}},
    SplitCase{"東|x", "|", kNone, {"東", "x"}},
    SplitCase{"ab::cd::", "::", kNone, {"ab", "cd"}},
    SplitCase{"柚光视听卸载程序|Youguang Uninstall", "|", kNone, {"柚光视听卸载程序", "Youguang Uninstall"}},
    // A lead byte right before the end stops the scan; the rest is one item.
    SplitCase{"a|b\x81", "|", kNone, {"a", "b\x81"}},
    SplitCase{"\x81", "|", kNone, {"\x81"}}));

struct ReplaceCase {
    const char* text;
    const char* subtext;
    const char* replacement;
    int32_t start;
    int32_t limit;
    bool caseSensitive;
    const char* result;
};

class ReplaceTextCases : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTextCases, GivesTheText) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(Released(ReplaceText(c.text, c.subtext, c.replacement, c.start, c.limit, c.caseSensitive)),
              c.result);
}

// The start counts from 1, and what lies before it is kept: from 2, "abab" loses only the "ab" at
// 3 and gives "abx". A start of 0 works as 1, and 5 is past the end, so nothing changes. A result
// without any bytes is null, not an empty text.
INSTANTIATE_TEST_SUITE_P(Edges, ReplaceTextCases, testing::Values(
    ReplaceCase{"C:\\PROG\\Product\\skin\\a.bmp", "c:\\prog\\product\\", "", 1, kReplaceAll, false, "skin\\a.bmp"},
    ReplaceCase{"C:\\PROG\\Product\\skin\\a.bmp", "c:\\prog\\product\\", "", 1, kReplaceAll, true, "C:\\PROG\\Product\\skin\\a.bmp"},
    ReplaceCase{"abab", "ab", "x", 1, 1, true, "xab"},
    ReplaceCase{"abab", "ab", "x", 1, kReplaceAll, true, "xx"},
    ReplaceCase{"abab", "ab", "x", 2, kReplaceAll, true, "abx"},
    ReplaceCase{"abab", "ab", "x", 0, kReplaceAll, true, "xx"},
    ReplaceCase{"abab", "ab", "x", 1, 0, true, "abab"},
    ReplaceCase{"abab", "ab", "x", 5, kReplaceAll, true, "abab"},
    ReplaceCase{"abab", "", "x", 1, kReplaceAll, true, "abab"},
    ReplaceCase{"", "ab", "x", 1, kReplaceAll, true, "<null>"},
    ReplaceCase{"ab", "ab", nullptr, 1, kReplaceAll, true, "<null>"},
    ReplaceCase{"東|", "|", "/", 1, kReplaceAll, true, "東/"},
    // Case folding covers ASCII letters only, never the bytes of GBK characters.
    ReplaceCase{"柚光视听卸载", "柚光视听", "YouGuang Player", 1, kReplaceAll, false, "YouGuang Player卸载"},
    ReplaceCase{"\xC1\xC1", "\xC1\xE1", "x", 1, kReplaceAll, false, "\xC1\xC1"},
    ReplaceCase{"\x81\x41", "\x81\x61", "x", 1, kReplaceAll, false, "\x81\x41"},  // trail bytes stay exact
    ReplaceCase{"\x81\x41" "b", "\x81\x41" "B", "x", 1, kReplaceAll, false, "x"},
    ReplaceCase{"a\x81", "b", "x", 1, kReplaceAll, true, "a\x81"}));

struct RightCase {
    const char* text;
    int32_t count;
    const char* result;
};

class RightTextCases : public testing::TestWithParam<RightCase> {};

TEST_P(RightTextCases, GivesTheLastBytes) {
    EXPECT_EQ(Released(RightText(GetParam().text, GetParam().count)), GetParam().result);
}

// The count is in bytes, not characters: the last byte of 淺 is 5C, so asking for one byte cuts the
// character and gives a lone backslash. A count beyond the length gives the whole text, and 0 or
// less gives null.
INSTANTIATE_TEST_SUITE_P(Edges, RightTextCases, testing::Values(
    RightCase{"abc", 2, "bc"},
    RightCase{"abc", 9, "abc"},
    RightCase{"abc", 0, "<null>"},
    RightCase{"abc", -1, "<null>"},
    RightCase{nullptr, 3, "<null>"},
    RightCase{"dir\\淺", 1, "\\"}));

struct CompareCase {
    const char* a;
    const char* b;
    int32_t result;
};

class CompareTextCases : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTextCases, OrdersByBytes) {
    EXPECT_EQ(CompareText(GetParam().a, GetParam().b), GetParam().result);
}

// Null and empty are equal here, and a text ranks after its own beginning. Bytes compare as
// unsigned: 81 stands above "z" (7A), though as a signed char it would be negative. The results
// are exactly -1, 0 and 1, not just any value of that sign.
INSTANTIATE_TEST_SUITE_P(Edges, CompareTextCases, testing::Values(
    CompareCase{nullptr, "", 0},
    CompareCase{"", nullptr, 0},
    CompareCase{"a", nullptr, 1},
    CompareCase{nullptr, "a", -1},
    CompareCase{"a", "A", 1},
    CompareCase{"ab", "abc", -1},
    CompareCase{"abc", "ab", 1},
    CompareCase{"abc", "abc", 0},
    CompareCase{"\x81", "z", 1},
    CompareCase{".", "..", -1}));

TEST(BlankText, GivesSpaces) {
    EXPECT_EQ(Released(BlankText(0)), "<null>");
    EXPECT_EQ(Released(BlankText(-4)), "<null>");
    Text blanks = BlankText(3);
    // Four bytes are compared for three blanks, so that the terminating zero is checked too.
    EXPECT_EQ(std::string(blanks, 4), std::string("   \0", 4));
    FreeBlock(blanks);
}

TEST(ToInt, TruncatesTowardZero) {
    EXPECT_EQ(ToInt(399.9), 399);
    EXPECT_EQ(ToInt(-2.9), -2);
    EXPECT_EQ(ToInt(-0.5), 0);
    EXPECT_EQ(ToInt(100.0), 100);
    EXPECT_EQ(ToInt(4294967297.0), 1);  // the low 32 bits of the 64-bit value
}

// What no 64-bit integer holds gives 0, as the processor's own conversion
// does; the largest value below 2**63 still gives its low 32 bits.
TEST(ToInt, GivesZeroBeyondSixtyFourBits) {
    // The first value is 2**63, one more than a 64-bit integer can hold. The second is the nearest
    // double below -2**63, where doubles lie 2048 apart.
    const double beyond[] = {9223372036854775808.0, -9223372036854777856.0, 1e300, -1e19,
                             HUGE_VAL, -HUGE_VAL, NAN};
    for (double value : beyond)
        EXPECT_EQ(ToInt(value), 0) << value;
    // This is 2**63 - 1024, the last double in range. Its low 32 bits are FFFFFC00, which is -1024
    // as a signed number.
    EXPECT_EQ(ToInt(9223372036854774784.0), -1024);
    // -2**63 does fit in 64 bits; it gives 0 because its low 32 bits are all zero.
    EXPECT_EQ(ToInt(-9223372036854775808.0), 0);
}

TEST(TextArray, StartsEmptyAsOneDimensionOfSizeZero) {
    TextArray array = NewTextArray();
    // The block is read as raw words to pin its layout: the number of dimensions, the size of
    // each, then the items.
    const int32_t* words = reinterpret_cast<const int32_t*>(array);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(TextArrayCount(array), 0);
    FreeTextArray(array);
}

TEST(TextArray, AppendStoresCopiesOneSlotAtATime) {
    TextArray array = NewTextArray();
    char item[] = "first";
    AppendText(&array, item);
    // Changing the caller's buffer after the append shows that the array holds a copy: the item
    // must still read "first".
    item[0] = 'F';
    AppendText(&array, nullptr);
    AppendText(&array, "");
    AppendText(&array, "東");
    // Taken only after the last append, since AppendText receives the address of the array and may
    // put another block there.
    const int32_t* words = reinterpret_cast<const int32_t*>(array);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 4);
    // Eight bytes of header and four slots, with no spare room: the block grows by exactly one
    // slot per append.
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, array), 8 + 4 * sizeof(Text));
    // Items count from 1, so 2 is the null that was appended second. It keeps its slot and stays
    // distinct from the empty text after it.
    EXPECT_EQ(TextArrayItem(array, 2), nullptr);
    EXPECT_EQ(Items(array), (std::vector<std::string>{"first", "<null>", "", "東"}));
}

TEST(TextArray, AppendReshapesAnotherShapeIntoOneDimension) {
    // Two dimensions of 2 x 1: three header words, then the items.
    size_t size = 12 + 2 * sizeof(Text);
    char* block = static_cast<char*>(AllocateBlock(static_cast<int32_t>(size)));
    int32_t header[3] = {2, 2, 1};
    Text items[2] = {CopyText("a"), CopyText("b")};
    memcpy(block, header, 12);
    // The items follow the 12 header bytes without padding, so they are copied as bytes rather
    // than stored through a Text pointer that might be misaligned.
    memcpy(block + 12, items, sizeof items);
    TextArray array = reinterpret_cast<TextArray>(block);
    // The count is the product of the sizes, 2 x 1 = 2.
    EXPECT_EQ(TextArrayCount(array), 2);
    AppendText(&array, "c");
    // One dimension needs only 8 header bytes instead of 12, so the old items have to move; a and
    // b must come through in order ahead of c.
    EXPECT_EQ(reinterpret_cast<const int32_t*>(array)[0], 1);
    EXPECT_EQ(Items(array), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextArray, NoDimensionsMeansNoItems) {
    // The block holds the dimension count alone. There is no size word behind it, so the count of
    // 0 has to be respected before any size is read.
    int32_t* block = static_cast<int32_t*>(AllocateBlock(4));
    block[0] = 0;
    TextArray array = reinterpret_cast<TextArray>(block);
    EXPECT_EQ(TextArrayCount(array), 0);
    AppendText(&array, "x");
    EXPECT_EQ(Items(array), (std::vector<std::string>{"x"}));
}

