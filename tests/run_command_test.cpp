// Child processes started through RunCommand; tests/programs/test_child.cpp
// reports what it was started with.
#include "frame/core/system.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

namespace {

std::string ChildCommand(const std::string& arguments) {
    return Quoted(TestProgramDirectory() + "\\test_child.exe") + " " + arguments;
}

struct RunCommandTest : testing::Test {
    TempDirectory scratch{"run"};
    std::string dir = scratch.path;
    std::string report = dir + "\\report.txt";
};

struct ShowCase {
    int32_t showMode;  // -1: left out
    WORD showCommand;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
    *out << "show mode " << c.showMode << " -> " << c.showCommand;
}

class RunCommandShowMode : public RunCommandTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(RunCommandShowMode, TheChildIsAskedToShowAsTheModeSays) {
    std::string command = ChildCommand("record " + Quoted(report));
    bool started = GetParam().showMode < 0 ? RunCommand(command.c_str(), true)
                                           : RunCommand(command.c_str(), true, GetParam().showMode);
    ASSERT_TRUE(started);
    char expected[64];
    wsprintfA(expected, "flags=%lx show=%u", static_cast<unsigned long>(STARTF_USESHOWWINDOW),
              GetParam().showCommand);
    EXPECT_EQ(ReadWholeFile(report), expected);
}

INSTANTIATE_TEST_SUITE_P(ShowModes, RunCommandShowMode,
                         testing::Values(ShowCase{-1, SW_SHOWNORMAL}, ShowCase{0, SW_HIDE},
                                         ShowCase{1, SW_HIDE}, ShowCase{2, SW_SHOWNORMAL},
                                         ShowCase{3, SW_SHOWMINIMIZED}, ShowCase{4, SW_SHOWMAXIMIZED},
                                         ShowCase{5, SW_SHOWNOACTIVATE}, ShowCase{6, SW_MINIMIZE},
                                         ShowCase{7, SW_MINIMIZE}));

// The child writes its report only after a second and a half, when it is
// about to end: the report is there as soon as a waiting call returns.
TEST_F(RunCommandTest, WaitsForTheChildToEndWhenAsked) {
    ASSERT_TRUE(RunCommand(ChildCommand("finish-later " + Quoted(report)).c_str(), true));
    EXPECT_EQ(ReadWholeFile(report), "done");
}

// The child cannot end before this test releases it, so a call that waited
// for its end would only return when the child gave up.
TEST_F(RunCommandTest, ReturnsWhileTheChildStillRunsWhenNotAskedToWait) {
    std::string eventName = "RunCommandRelease-" + std::to_string(GetCurrentProcessId());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_TRUE(RunCommand(ChildCommand("await " + eventName + " " + Quoted(report)).c_str()));
    SetEvent(release);
    for (int i = 0; i < 200 && !PathExists(report); i++)
        Sleep(50);
    CloseHandle(release);
    EXPECT_EQ(ReadWholeFile(report), "released");
}

// A cmd.exe planted in the current directory, as in an install directory
// that users can write to: a bare name finds it, the system's program does
// not, and neither does a program that the system's program starts by name.
TEST_F(RunCommandTest, ASystemCommandIsTheSystemsProgramInTheSystemDirectory) {
    std::string planted = dir + "\\planted.txt";
    ASSERT_TRUE(CopyFileA((TestProgramDirectory() + "\\recorder.exe").c_str(), (dir + "\\cmd.exe").c_str(), FALSE));
    char caller[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, caller);
    SetCurrentDirectoryA(dir.c_str());
    SetEnvironmentVariableA("RECORD_FILE", planted.c_str());

    ASSERT_TRUE(RunCommand("cmd /c exit", true));
    bool plantedRanForABareName = PathExists(planted);
    DeleteFileA(planted.c_str());
    // The system's cmd writes where it runs; a bare "cmd" inside it would be
    // the planted one again if it ran in the caller's directory.
    std::string command = "cmd /c cd > " + Quoted(report) + " & cmd /c exit";
    bool started = RunSystemCommand("cmd.exe", command.c_str(), true, kShowHidden);

    SetEnvironmentVariableA("RECORD_FILE", nullptr);
    SetCurrentDirectoryA(caller);
    ASSERT_TRUE(plantedRanForABareName) << "the planted program is found by a bare name";
    ASSERT_TRUE(started);
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(ReadWholeFile(report), std::string(system) + "\r\n");
    EXPECT_FALSE(PathExists(planted));
}

TEST(RunCommand, AnEmptyOrUnknownCommandStartsNothing) {
    EXPECT_FALSE(RunCommand(""));
    EXPECT_FALSE(RunCommand(nullptr, true));
    EXPECT_FALSE(RunCommand("no-such-program-anywhere.exe", true));
}

}  // namespace
