// The opener's command-line splitting, in UTF-16 as the system holds the
// line: the program path, quoting and separators, hostile lines, and the
// process's own line.
#include "frame/core/frame.h"
#include "frame/core/command_arguments.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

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

// The program path skipped, quoted or not; arguments grouped by quotes,
// separated by runs of spaces, empty when quoted empty.
INSTANTIATE_TEST_SUITE_P(PathsAndQuotes, WideSplitting, testing::Values(
    WideSplitCase{LR"("C:\Apps\opener.exe" C:\Docs\readme.txt)", {LR"(C:\Docs\readme.txt)"}},
    WideSplitCase{LR"(C:\Apps\opener.exe   first   second)", {L"first", L"second"}},
    WideSplitCase{LR"("C:\Apps\opener.exe" "C:\My Docs\a b.txt" x)", {LR"(C:\My Docs\a b.txt)", L"x"}},
    WideSplitCase{LR"("C:\Apps\opener.exe")", {}},
    WideSplitCase{LR"("C:\Apps\opener.exe" "" second)", {L"", L"second"}},
    WideSplitCase{LR"("C:\Apps\opener.exe" one"two three"four)", {L"one", L"two three", L"four"}},
    WideSplitCase{LR"("C:\Apps\opener.exe" "C:\Docs\" x)", {LR"(C:\Docs\)", L"x"}},
    WideSplitCase{LR"("C:\Apps\opener.exe" "C:\Docs\a b.txt)", {LR"(C:\Docs\a b.txt)"}},
    WideSplitCase{LR"(C:\Apps\my tools\opener.exe x)", {LR"(tools\opener.exe)", L"x"}}));

// The path ends where Windows ends it: at a closing quote, or at the first
// space or tab. Every unit from 0x01 to 0x20 separates the arguments; a
// code unit counts whole, so one whose low byte is a quote (U+4E22), a
// space (U+4E20, U+0120) or a lead byte is an ordinary character.
INSTANTIATE_TEST_SUITE_P(Edges, WideSplitting, testing::Values(
    WideSplitCase{L"", {}},
    WideSplitCase{L"\"prog", {}},
    WideSplitCase{L"\"prog\"x", {L"x"}},
    WideSplitCase{L"\"prog\"  x", {L"x"}},
    WideSplitCase{L"prog\tx y", {L"x", L"y"}},
    WideSplitCase{L"\"prog\" \"", {L""}},
    WideSplitCase{L"\"prog\" a\tb\x01" L"c\x7f" L"d\r\ne", {L"a", L"b", L"c\x7f" L"d", L"e"}},
    WideSplitCase{L"\"prog\" \"\x6771 x\" \\\"", {L"\x6771 x", L"\\", L""}},
    WideSplitCase{L"\"C:\\Apps\\opener.exe\" \"C:\\Docs\\\xD55C\xAD6D\xC5B4 \x0151.ygopen\"",
                  {L"C:\\Docs\\\xD55C\xAD6D\xC5B4 \x0151.ygopen"}},
    WideSplitCase{L"C:\\Apps\\opener.exe C:\\한국어 ő.ygopen", {L"C:\\한국어", L"ő.ygopen"}},
    WideSplitCase{L"\"prog\" \"\U0001F600 x\" \U0001F600", {L"\U0001F600 x", L"\U0001F600"}},
    WideSplitCase{L"\"prog\" \x4E22\x0120\x4E20 x", {L"\x4E22\x0120\x4E20", L"x"}},
    WideSplitCase{L"\"prog\" x\x0081", {L"x\x0081"}},
    WideSplitCase{L"\"prog\" \"\" x \"", {L"", L"x", L""}}));

TEST(WideSplitting, LongLinesSplitWhole) {
    std::wstring quoted(100000, L'a');
    std::wstring words;
    for (int i = 0; i < 5000; i++)
        words += L" w";
    std::vector<std::wstring> items = WideSplit(L"prog \"" + quoted + L"\"" + words);
    ASSERT_EQ(items.size(), 5001u);
    EXPECT_EQ(items[0], quoted);
    EXPECT_EQ(items[5000], L"w");
}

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

// This process's own command line, as the system holds it: its arguments
// (test options, with no quote or backslash) are the system's own
// splitter's.
TEST(WideSplitting, ThisProcesssLineGivesItsArguments) {
    int count = 0;
    wchar_t** system = CommandLineToArgvW(GetCommandLineW(), &count);
    ASSERT_NE(system, nullptr);
    std::vector<std::wstring> expected(system + 1, system + count);
    LocalFree(system);
    EXPECT_EQ(WideSplit(GetCommandLineW()), expected);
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
