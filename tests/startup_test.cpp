// Start-up, endings and fatal errors, watched from outside the program.
#include "tests/harness/child_process.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

namespace {

// Runs frame_probe.exe as a child process, one scenario at a time, and judges it from outside by
// its exit code, its message boxes or debugger output, and the text left in a marks file. Probe
// supplies the scratch directory and the path of that file, which goes to the child as the last
// argument. Ordinary endings are expected to leave the mark of a cleanup, fatal ones to leave
// none, so comparing the whole file shows both what ran and what did not.
struct Probe {
    // Members are initialized in the order they are declared: directory reads scratch and marks
    // reads directory, so this order must stay.
    TempDirectory scratch{"probe"};
    std::string directory = scratch.path;
    std::string marks = directory + "\\marks.txt";

    // The two paths are quoted because they may contain spaces; the scenario goes in bare and must
    // therefore be a single word.
    ChildOutcome Run(const std::string& scenario, const std::string& workingDirectory = "") {
        std::string program = TestProgramDirectory() + "\\frame_probe.exe";
        return RunChildAnsweringBoxes(Quoted(program) + " " + scenario + " " + Quoted(marks),
                                      workingDirectory);
    }
};

// An exit code is an unsigned DWORD, so an ending with -1 is read back as 4294967295.
const DWORD kFatalExit = static_cast<DWORD>(-1);

}  // namespace

TEST(Ending, ExitProgramRunsTheLastRegisteredCleanupOnce) {
    Probe probe;
    ChildOutcome outcome = probe.Run("exit");
    EXPECT_EQ(outcome.exitCode, 7u);
    EXPECT_TRUE(outcome.boxes.empty());
    // Comparing the whole file, not searching it for B, makes any additional mark fail the test.
    EXPECT_EQ(ReadWholeFile(probe.marks), "B");
}

TEST(Ending, ACleanupThatEndsTheProgramRunsOnce) {
    Probe probe;
    ChildOutcome outcome = probe.Run("exit-from-cleanup");
    EXPECT_EQ(outcome.exitCode, 5u);
    // One C is the whole expected text: a cleanup entered again by its own ending would not match.
    EXPECT_EQ(ReadWholeFile(probe.marks), "C");
}

TEST(Ending, ReturningFromTheStartRunsTheCleanupAndExitsWithZero) {
    Probe probe;
    ChildOutcome outcome = probe.Run("return");
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_EQ(ReadWholeFile(probe.marks), "B");
}

TEST(Startup, TheProgramDirectoryBecomesCurrent) {
    Probe probe;
    // The child starts in the scratch directory, so it can report the program's directory as
    // current only if start-up changed it.
    ChildOutcome outcome = probe.Run("directory", probe.directory);
    EXPECT_EQ(outcome.exitCode, 0u);
    EXPECT_EQ(ReadWholeFile(probe.marks), TestProgramDirectory() + "B");
}

// What the user typed is taken from where the program was started, though
// the program's own directory is current.
TEST(Startup, PathsTypedAtTheStartAreTakenFromTheStartDirectory) {
    Probe probe;
    std::string start = probe.directory + "\\work";
    // The start directory lies one level below the scratch directory, so that a path inside it and
    // a path beside it give different results.
    ASSERT_TRUE(CreateDirectoryA(start.c_str(), nullptr));
    ChildOutcome outcome = probe.Run("start-paths", start);
    EXPECT_EQ(outcome.exitCode, 0u);
    // Three results, each closed by "|": a file in the start directory, one in its sibling logs,
    // and a full path on another drive that stays as it is. Then come the program's own directory
    // and the cleanup's B. The logs directories are not created here; only the text of the paths
    // is compared.
    EXPECT_EQ(ReadWholeFile(probe.marks), start + "\\u.log|" + probe.directory + "\\logs\\u.log|D:\\My Logs\\u.log|" +
                                              TestProgramDirectory() + "B");
}

struct FatalCase {
    const char* scenario;
    const char* text;
};

class FatalErrors : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalErrors, ShowTheBoxAndEndWithoutCleanup) {
    Probe probe;
    ChildOutcome outcome = probe.Run(GetParam().scenario);
    EXPECT_EQ(outcome.exitCode, kFatalExit);
    // An assertion that stops the test, because boxes[0] below does not exist when no box was
    // shown.
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].caption, "错误");
    EXPECT_EQ(outcome.boxes[0].text, GetParam().text);
    EXPECT_EQ(ReadWholeFile(probe.marks), "");
}

// Only the two index errors carry a code line, 1 above the range and 4 below it. A function
// missing from a delay-loaded library is reported in the same words as one looked up by name, and
// default-function names no library at all.
INSTANTIATE_TEST_SUITE_P(Frame, FatalErrors, testing::Values(
    FatalCase{"allocate", "运行时出错!\r\n\r\n错误信息：分配 -1000 字节内存失败!\r\n"},
    FatalCase{"index-above", "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"},
    FatalCase{"index-zero", "运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n"},
    FatalCase{"named-function", "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“kernel32”中的输出命令“NoSuchFunction”\r\n"},
    FatalCase{"missing-library", "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“nosuchlibrary.dll”中的输出命令“NoSuchFunction”\r\n"},
    FatalCase{"default-function", "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件中的输出命令“NoSuchFunction”\r\n"},
    FatalCase{"delay-loaded-library",
              "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“nosuchlibrary.dll”中的输出命令“NoSuchLibraryFunction”\r\n"},
    FatalCase{"delay-loaded-function",
              "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“shell32.dll”中的输出命令“NoSuchShellFunction”\r\n"},
    FatalCase{"damaged-packed", "运行时出错!\r\n\r\n错误信息：程序内置的数据无法解压：程序文件已损坏。\r\n"},
    FatalCase{"short-packed", "运行时出错!\r\n\r\n错误信息：程序内置的数据无法解压：程序文件已损坏。\r\n"}));

// Unattended, nobody would press OK; without windows, the frame has no box
// to show: the same report goes to the debugger output, no box shows, and
// the program still ends with -1 without its clean-up.
struct DebuggerCase {
    const char* name;
    const char* scenario;
};

class FatalErrorsWithoutTheBox : public testing::TestWithParam<DebuggerCase> {};

TEST_P(FatalErrorsWithoutTheBox, GoToTheDebuggerOutputAndEndWithoutCleanup) {
    Probe probe;
    std::string program = TestProgramDirectory() + "\\frame_probe.exe";
    // Probe::Run answers boxes and is no help here: the debugger output is what must be seen, so
    // the same command line is built by hand.
    DebuggedOutcome outcome =
        RunChildUnderDebugger(Quoted(program) + " " + GetParam().scenario + " " + Quoted(probe.marks));
    EXPECT_EQ(outcome.exitCode, kFatalExit);
    // A list of exactly one string: a report sent twice or in pieces would fail. The text is the
    // one the box shows for "allocate".
    EXPECT_EQ(outcome.debugOutput, std::vector<std::string>{"运行时出错!\r\n\r\n错误信息：分配 -1000 字节内存失败!\r\n"});
    EXPECT_EQ(ReadWholeFile(probe.marks), "");
}

// The instances take their names from the name field, since GoogleTest accepts only letters,
// digits and underscores there and the scenarios contain hyphens.
INSTANTIATE_TEST_SUITE_P(Frame, FatalErrorsWithoutTheBox, testing::Values(
    DebuggerCase{"Unattended", "allocate-unattended"},
    DebuggerCase{"WithoutWindows", "allocate-without-box"}),
    [](const testing::TestParamInfo<DebuggerCase>& info) { return std::string(info.param.name); });

// A fatal error raised while one is reported ends the program at once with
// the fatal code: the report runs once, no box shows, nothing recurses.
TEST(FatalErrorsWhileReporting, EndTheProgramAtOnceWithTheFatalCode) {
    Probe probe;
    ChildOutcome outcome = probe.Run("fatal-while-reporting");
    // This ending has a code of its own, unlike the -1 of the other fatal errors.
    EXPECT_EQ(outcome.exitCode, 1603u);
    EXPECT_TRUE(outcome.boxes.empty());
    // A single R and nothing after it: the report was not entered again, and no cleanup left a
    // mark.
    EXPECT_EQ(ReadWholeFile(probe.marks), "R");
}
