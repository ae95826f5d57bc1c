// Command-line splitting, in the ANSI code page and in UTF-16: the program
// path, quoting and separators, hostile lines, and the two forms of a line
// giving the same arguments.
#include "frame/core/frame.h"
#include "frame/core/command_arguments.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line) {
    TextArray array = SplitCommandArguments(line.c_str());
    std::vector<std::string> items = ItemsOf(array);
    FreeTextArray(array);
    return items;
}

struct SplitCase {
    std::string line;
    std::vector<std::string> items;
};

class Splitting : public testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, GivesTheArguments) {
    EXPECT_EQ(Split(GetParam().line), GetParam().items);
}

// The program path skipped, quoted or not; arguments grouped by quotes,
// separated by runs of spaces, empty when quoted empty.
INSTANTIATE_TEST_SUITE_P(PathsAndQuotes, Splitting, testing::Values(
    SplitCase{R"("C:\Apps\opener.exe" C:\Docs\readme.txt)", {R"(C:\Docs\readme.txt)"}},
    SplitCase{R"(C:\Apps\opener.exe   first   second)", {"first", "second"}},
    SplitCase{R"("C:\Apps\opener.exe" "C:\My Docs\a b.txt" x)", {R"(C:\My Docs\a b.txt)", "x"}},
    SplitCase{R"("C:\Apps\opener.exe")", {}},
    SplitCase{R"("C:\Apps\opener.exe" "" second)", {"<null>", "second"}},
    SplitCase{R"("C:\Apps\opener.exe" one"two three"four)", {"one", "two three", "four"}},
    SplitCase{R"("C:\Apps\opener.exe" "C:\Docs\" x)", {R"(C:\Docs\)", "x"}},
    SplitCase{R"("C:\Apps\opener.exe" "C:\Docs\a b.txt)", {R"(C:\Docs\a b.txt)"}},
    SplitCase{R"(C:\Apps\my tools\opener.exe x)", {R"(tools\opener.exe)", "x"}}));

INSTANTIATE_TEST_SUITE_P(Edges, Splitting, testing::Values(
    SplitCase{"", {}},
    SplitCase{"\"prog", {}},
    SplitCase{"\"prog\"x", {"x"}},
    SplitCase{"\"prog\"  x", {"x"}},
    SplitCase{"prog\tx y", {"y"}},                       // a tab does not end an unquoted path
    SplitCase{"\"prog\" \"", {"<null>"}},                // a lone quote at the end
    SplitCase{"\"prog\" a\tb\x01" "c\x7f" "d\r\ne", {"a", "b", "c\x7f" "d", "e"}},
    SplitCase{"\"prog\" x\x81", {"x"}},                  // a lead byte ending the line is dropped
    SplitCase{"\"prog\" \x81", {}},
    SplitCase{"\"prog\" \"\x81", {"<null>"}},
    SplitCase{"\"prog\" \x81\"x y", {"\x81\"x", "y"}},   // a trail byte is never a quote
    SplitCase{"\"prog\" \x81 x", {"\x81 x"}},            // nor a separator
    SplitCase{"\"prog\" \"東 x\" \\\"", {"東 x", "\\", "<null>"}}));

TEST(Splitting, LongLinesSplitWhole) {
    std::string quoted(100000, 'a');
    std::string words;
    for (int i = 0; i < 5000; i++)
        words += " w";
    std::vector<std::string> items = Split("prog \"" + quoted + "\"" + words);
    ASSERT_EQ(items.size(), 5001u);
    EXPECT_EQ(items[0], quoted);
    EXPECT_EQ(items[5000], "w");
}

// The arguments of a UTF-16 line, each as the code units it holds.
std::vector<std::wstring> WideSplit(const std::wstring& line) {
    std::vector<std::wstring> items;
    WideArgument argument;
    for (bool found = FirstWideArgument(line.c_str(), &argument); found; found = NextWideArgument(&argument)) {
        EXPECT_GE(argument.start, line.c_str());
        EXPECT_LE(argument.start + argument.length, line.c_str() + line.size());
        items.emplace_back(argument.start, argument.length);
    }
    return items;
}

struct WideSplitCase {
    std::wstring line;
    std::vector<std::wstring> items;
};

void PrintTo(const WideSplitCase& splitCase, std::ostream* out) {
    *out << testing::PrintToString(splitCase.line);
}

class WideSplitting : public testing::TestWithParam<WideSplitCase> {};

TEST_P(WideSplitting, GivesTheArguments) {
    EXPECT_EQ(WideSplit(GetParam().line), GetParam().items);
}

// Names that no ANSI code page holds whole; a code unit counts whole, so one
// whose low byte is a quote (U+4E22), a space (U+4E20, U+0120) or a lead
// byte ending the line is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Units, WideSplitting, testing::Values(
    WideSplitCase{L"\"C:\\Apps\\opener.exe\" \"C:\\Docs\\한국어 ő.ygopen\"", {L"C:\\Docs\\한국어 ő.ygopen"}},
    WideSplitCase{L"C:\\Apps\\opener.exe C:\\한국어 ő.ygopen", {L"C:\\한국어", L"ő.ygopen"}},
    WideSplitCase{L"\"prog\" \"\U0001F600 x\" \U0001F600", {L"\U0001F600 x", L"\U0001F600"}},
    WideSplitCase{L"\"prog\" \x4E22\x0120\x4E20 x", {L"\x4E22\x0120\x4E20", L"x"}},
    WideSplitCase{L"\"prog\" x\x0081", {L"x\x0081"}},
    WideSplitCase{L"\"prog\" \"\" x \"", {L"", L"x", L""}},
    WideSplitCase{L"\"prog", {}},
    WideSplitCase{L"", {}}));

TEST(WideSplitting, AfterTheLastArgumentNothingMoves) {
    const wchar_t* line = L"prog x";
    WideArgument argument;
    ASSERT_TRUE(FirstWideArgument(line, &argument));
    WideArgument last = argument;
    EXPECT_FALSE(NextWideArgument(&argument));
    EXPECT_EQ(argument.start, last.start);
    EXPECT_EQ(argument.length, last.length);
    EXPECT_EQ(argument.next, last.next);
    EXPECT_FALSE(FirstWideArgument(nullptr, &argument));
}

// Lines made of characters of code page 936: the two forms of a line give
// the same arguments. Double-byte characters come with every trail byte,
// 0x5C (a backslash) and 0x7C (a bar) more often than the rest, beside
// quotes, separators and backslashes. The single-byte euro sign (0x80) is
// left out: the byte splitter takes every byte from 0x80 up for a lead byte.
TEST(WideSplitting, GivesTheByteSplittersArgumentsForEveryLineTheCodePageHolds) {
    ASSERT_EQ(GetACP(), 936u);
    const char singles[] = " \t\"\"\"\\|/:.aZ0\x01\x1f\x7f";
    std::mt19937 random(936);
    auto below = [&](int n) { return static_cast<int>(random() % n); };
    int checked = 0, doubles = 0;
    for (int line = 0; line < 20000; line++) {
        std::string bytes;
        for (int count = below(24); count > 0; count--) {
            if (below(3)) {
                bytes += singles[below(sizeof singles - 1)];
                continue;
            }
            int trail = below(4) == 0 ? 0x5C : below(3) == 0 ? 0x7C : 0x40 + below(0xBF);
            std::string character = {static_cast<char>(0x81 + below(0x7E)), static_cast<char>(trail)};
            std::wstring wide = WideFrom(CP_ACP, character);
            if (trail == 0x7F || wide.size() != 1 || WideTo(CP_ACP, wide) != character)
                continue;  // no character of the code page
            bytes += character;
            doubles++;
        }
        std::wstring wide = WideFrom(CP_ACP, bytes);
        ASSERT_EQ(WideTo(CP_ACP, wide), bytes);
        std::vector<std::string> converted;
        for (const std::wstring& item : WideSplit(wide))
            converted.push_back(item.empty() ? "<null>" : WideTo(CP_ACP, item));
        ASSERT_EQ(converted, Split(bytes)) << "line " << testing::PrintToString(bytes);
        checked++;
    }
    EXPECT_EQ(checked, 20000);
    EXPECT_GT(doubles, 50000);
}

// This process's own command line, as the system holds it.
TEST(WideSplitting, ThisProcesssLineGivesItsArguments) {
    std::vector<std::string> converted;
    for (const std::wstring& item : WideSplit(GetCommandLineW()))
        converted.push_back(item.empty() ? "<null>" : WideTo(CP_ACP, item));
    EXPECT_EQ(converted, Split(GetCommandLineA()));
}

}  // namespace

TEST(OpenerProgram, CarriesVersionOnePointZero) {
    std::string path = TestProgramDirectory() + "\\opener.exe";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
}
