// Stopping real running processes: copies of tests/programs/test_child.exe
// under product image names, inside an install directory and elsewhere.
#include "uninstaller/process_shutdown.h"
#include "uninstaller/product_tables.h"
#include "tests/harness/child_process.h"
#include "tests/harness/import_patch.h"
#include "tests/harness/polling.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Started {
    std::string path;  // below the scratch folder
    Child child;
};

// Copies of the lingering test child; every one still running is stopped
// when the group goes, whatever the test did.
struct RunningGroup {
    TempDirectory scratch{"processes"};
    std::vector<Started> started;

    ~RunningGroup() {
        for (Started& one : started) {
            TerminateProcess(one.child.process, 1);
            WaitForSingleObject(one.child.process, 5000);
            CloseChild(one.child);
        }
    }

    void Start(const std::string& path) {
        std::string copy = scratch / path;
        CreateDirectoryA(copy.substr(0, copy.rfind('\\')).c_str(), nullptr);
        CopyFileA((TestProgramDirectory() + "\\test_child.exe").c_str(), copy.c_str(), FALSE);
        started.push_back({path, StartChild(Quoted(copy) + " linger")});
    }

    // Every one is listed by the system once it has set itself up.
    bool AllListed() const {
        return WaitUntil(
            [&] {
                size_t listed = 0;
                HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
                PROCESSENTRY32 entry;
                entry.dwSize = sizeof entry;
                for (BOOL read = Process32First(snapshot, &entry); read; read = Process32Next(snapshot, &entry)) {
                    for (const Started& one : started)
                        listed += one.child.id == entry.th32ProcessID;
                }
                CloseHandle(snapshot);
                return listed == started.size();
            },
            10000);
    }

    // Those that have ended, by path.
    std::vector<std::string> Ended() const {
        std::vector<std::string> ended;
        for (const Started& one : started) {
            if (WaitForSingleObject(one.child.process, 0) == WAIT_OBJECT_0)
                ended.push_back(one.path);
        }
        return ended;
    }
};

// Each wait of the program's own code on a process: which, for how long,
// and how it ended.
struct Wait {
    DWORD id;
    DWORD timeout;
    DWORD result;
};
std::vector<Wait> waits;
decltype(&WaitForSingleObject) SystemWait;

DWORD WINAPI NotingWait(HANDLE object, DWORD timeout) {
    DWORD result = SystemWait(object, timeout);
    waits.push_back({GetProcessId(object), timeout, result});
    return result;
}

std::wstring Wide(const std::string& path) {
    return WideFrom(CP_ACP, path);
}

// Every instance of a product name whose image lies inside the install
// directory, whatever its letter case, and none of another folder, even one
// whose name begins like the install directory's, nor a program whose name
// only begins like a product name. Each is waited for, a bounded time,
// until it has ended.
TEST(StopProcessesInside, StopsEveryInstanceInsideTheDirectoryAndNoOther) {
    RunningGroup group;
    for (const char* path : {"inst\\ygplayer.exe", "inst\\bin\\ygplayer.exe", "inst\\YGNOTIFY.EXE",
                             "inst\\ygdesk2.exe", "inst\\ygplayer.exe.helper.exe", "inst\\ygdesk.exe2",
                             "inst2\\ygplayer.exe", "other\\ygnotify.exe", "other\\ygcore.exe.helper.exe"})
        group.Start(path);
    for (const Started& one : group.started)
        ASSERT_NE(one.child.process, nullptr) << one.path;
    ASSERT_TRUE(group.AllListed());

    waits.clear();
    {
        ImportPatch wait("kernel32.dll", "WaitForSingleObject", NotingWait);
        ASSERT_TRUE(wait.Patched());
        SystemWait = wait.Original<decltype(&WaitForSingleObject)>();
        StopProcessesInside(Wide(group.scratch / "inst\\").c_str(), ProductImageNames, kProductImageNameCount);
    }

    std::vector<std::string> stopped = {"inst\\ygplayer.exe", "inst\\bin\\ygplayer.exe", "inst\\YGNOTIFY.EXE",
                                        "inst\\ygdesk2.exe"};
    EXPECT_EQ(group.Ended(), stopped);
    std::vector<DWORD> expected, waited;
    for (size_t i = 0; i < stopped.size(); i++)
        expected.push_back(group.started[i].child.id);
    std::map<DWORD, DWORD> lastResult;
    for (const Wait& wait : waits) {
        waited.push_back(wait.id);
        EXPECT_GT(wait.timeout, 0u);
        EXPECT_LE(wait.timeout, kProcessEndWait);
        lastResult[wait.id] = wait.result;
    }
    std::sort(expected.begin(), expected.end());
    std::sort(waited.begin(), waited.end());
    waited.erase(std::unique(waited.begin(), waited.end()), waited.end());
    EXPECT_EQ(waited, expected);
    for (const auto& [id, result] : lastResult)
        EXPECT_EQ(result, WAIT_OBJECT_0) << "process " << id;
    for (const Started& one : group.started) {
        DWORD exitCode = STILL_ACTIVE;
        if (GetExitCodeProcess(one.child.process, &exitCode) && exitCode != STILL_ACTIVE) {
            EXPECT_EQ(exitCode, 0u) << one.path;
        }
    }
}

TEST(StopProcessesInside, StopsNothingWhereNoneRuns) {
    RunningGroup group;
    group.Start("other\\ygplayer.exe");
    ASSERT_TRUE(group.AllListed());
    StopProcessesInside(Wide(group.scratch / "inst\\").c_str(), ProductImageNames, kProductImageNameCount);
    EXPECT_EQ(group.Ended(), std::vector<std::string>{});
}

}  // namespace
