// The system's programs started and waited for, as the uninstaller starts
// regsvr32: by their full path, in the system directory, for a bounded
// time.
#include "frame/core/system.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

namespace {

// The processes named imageName that this process started and that still run.
int OwnChildren(const wchar_t* imageName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        count += entry.th32ParentProcessID == GetCurrentProcessId() && lstrcmpiW(entry.szExeFile, imageName) == 0;
    CloseHandle(snapshot);
    return count;
}

TEST(RunSystemProgram, StopsAProgramStillRunningAtTheLimit) {
    uint32_t exitCode = 12345;
    EXPECT_EQ(RunSystemProgram("ping.exe", L"ping 127.0.0.1 -n 60", 500, &exitCode), kChildStopped);
    EXPECT_EQ(exitCode, 12345u);
    EXPECT_EQ(OwnChildren(L"ping.exe"), 0) << "the stopped program still runs";
}

// The limits are far above what the programs take, so that a loaded
// machine's slow start is not read as a stop.
const uint32_t kAmpleMs = 120000;

TEST(RunSystemProgram, ReadsTheExitCodeOfAProgramThatEnds) {
    uint32_t exitCode = 0;
    EXPECT_EQ(RunSystemProgram("cmd.exe", L"cmd /c exit 7", kAmpleMs, &exitCode), kChildEnded);
    EXPECT_EQ(exitCode, 7u);
    EXPECT_EQ(RunSystemProgram("no-such-program.exe", L"no-such-program", kAmpleMs), kChildNotStarted);
}

// A cmd.exe planted in the current directory, as in an install directory
// that users can write to: neither the program started nor one that it
// starts by a bare name is the planted one, and it runs in the system
// directory.
TEST(RunSystemProgram, IsTheSystemsProgramInTheSystemDirectory) {
    TempDirectory scratch("run");
    std::string planted = scratch / "planted.txt";
    std::string report = scratch / "report.txt";
    ASSERT_TRUE(CopyFileA((TestProgramDirectory() + "\\recorder.exe").c_str(), (scratch / "cmd.exe").c_str(), FALSE));
    wchar_t caller[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, caller);
    SetCurrentDirectoryA(scratch.path.c_str());
    SetEnvironmentVariableA("RECORD_FILE", planted.c_str());
    // The system's cmd writes where it runs; a bare "cmd" inside it would be
    // the planted one if it ran in the caller's directory.
    std::wstring command = L"cmd /c cd > \"" + WideFrom(CP_ACP, report) + L"\" & cmd /c exit";
    ChildEnding ending = RunSystemProgram("cmd.exe", command.c_str(), kAmpleMs);
    SetEnvironmentVariableA("RECORD_FILE", nullptr);
    SetCurrentDirectoryW(caller);

    ASSERT_EQ(ending, kChildEnded);
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(ReadWholeFile(report), std::string(system) + "\r\n");
    EXPECT_FALSE(PathExists(planted));
}

}  // namespace
