// Finding and stopping real running processes by image name. The processes
// are copies of tests/programs/test_child.exe under product image names.
#include "uninstaller/process_shutdown.h"
#include "uninstaller/product_tables.h"
#include "tests/harness/child_process.h"
#include "tests/harness/test_files.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies of the lingering test child; every one still running is stopped
// when the group goes, whatever the test did.
struct RunningGroup {
    TempDirectory scratch{"processes"};
    std::string dir = scratch.path;
    std::vector<Child> children;

    ~RunningGroup() {
        for (Child& child : children) {
            TerminateProcess(child.process, 1);
            WaitForSingleObject(child.process, 5000);
            CloseChild(child);
        }
    }

    Child& Start(const std::string& imageName) {
        std::string path = dir + "\\" + imageName;
        CopyFileA((TestProgramDirectory() + "\\test_child.exe").c_str(), path.c_str(), TRUE);
        children.push_back(StartChild(Quoted(path) + " linger"));
        return children.back();
    }

    bool Running(const Child& child) const { return WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT; }
};

// The ids of the processes named imageName, in snapshot order.
std::vector<DWORD> SnapshotIds(const char* imageName) {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL read = Process32First(snapshot, &entry); read; read = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, imageName) == 0)
            ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

// A started process is listed under its image name once it has set itself up.
bool AwaitListed(const char* imageName, size_t count) {
    for (int i = 0; i < 200; i++) {
        if (SnapshotIds(imageName).size() >= count)
            return true;
        Sleep(50);
    }
    return false;
}

class ProductProcesses : public testing::Test {
protected:
    void SetUp() override {
        group.Start("ygplayer.exe");
        group.Start("ygplayer.exe");
        group.Start("ygdesk2.exe");
        for (const Child& child : group.children)
            ASSERT_NE(child.process, nullptr);
        ASSERT_TRUE(AwaitListed("ygplayer.exe", 2));
        ASSERT_TRUE(AwaitListed("ygdesk2.exe", 1));
        firstPlayer = SnapshotIds("ygplayer.exe")[0];
    }
    const Child& ChildWithId(DWORD id) {
        for (const Child& child : group.children) {
            if (child.id == id)
                return child;
        }
        static Child none;
        return none;
    }

    RunningGroup group;
    DWORD firstPlayer = 0;
};

TEST_F(ProductProcesses, AreFoundByAPrefixOfTheirImageNameInAnyLetterCase) {
    EXPECT_EQ(FindProcessId("ygplayer.exe"), firstPlayer);
    EXPECT_EQ(FindProcessId("YGPLAYER.EXE"), firstPlayer);
    EXPECT_EQ(FindProcessId("YgPlay"), firstPlayer);
    EXPECT_EQ(FindProcessId("ygdesk2.exe"), group.children[2].id);
    // "ygdesk.exe" and "ygdesk2.exe" differ at their seventh character.
    EXPECT_EQ(FindProcessId("ygdesk.exe"), 0u);
    EXPECT_EQ(FindProcessId("ygnotify.exe"), 0u);
}

// As the uninstall does it: one process of each product image name.
TEST_F(ProductProcesses, OnlyTheFirstOfEachImageNameIsStopped) {
    for (const char* name : ProductImageNames)
        KillProcess(FindProcessId(name));

    const Child& stopped = ChildWithId(firstPlayer);
    ASSERT_NE(stopped.process, nullptr);
    EXPECT_EQ(WaitForSingleObject(stopped.process, 10000), WAIT_OBJECT_0);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(stopped.process, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(WaitForSingleObject(group.children[2].process, 10000), WAIT_OBJECT_0);
    const Child& other = group.children[0].id == firstPlayer ? group.children[1] : group.children[0];
    EXPECT_TRUE(group.Running(other));
}

TEST_F(ProductProcesses, KillProcessOfIdZeroStopsNothing) {
    EXPECT_FALSE(KillProcess(0));
    for (const Child& child : group.children)
        EXPECT_TRUE(group.Running(child));
}

}  // namespace
