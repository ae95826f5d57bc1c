// The opener's command-line splitting: the program path, quoting and
// separators, and hostile lines.
#include "frame/core/frame.h"
#include "frame/core/command_arguments.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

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

TEST(GetCommandArguments, ReplacesTheArrayWithThisProcesssArguments) {
    TextArray arguments = NewTextArray();
    AppendText(&arguments, "old");
    GetCommandArguments(&arguments);
    EXPECT_EQ(ItemsOf(arguments), Split(GetCommandLineA()));
    FreeTextArray(arguments);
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
