#include "tests/harness/product_processes.h"
#include "tests/harness/polling.h"
#include "tests/harness/test_files.h"

#include <tlhelp32.h>

#include <algorithm>

namespace {

template <typename Visit>
void ForEachProcess(Visit visit) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL read = Process32First(snapshot, &entry); read; read = Process32Next(snapshot, &entry))
        visit(entry);
    CloseHandle(snapshot);
}

bool IsRunning(const Child& child) {
    return child.process && WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT;
}

}  // namespace

const std::vector<std::string> kEveryProductImage = {
    "ygplayer.exe", "ygplayer.exe", "ygdesk.exe", "ygdesk2.exe", "ygcore.exe", "ygnotify.exe", "ygbrowse.exe",
};

std::vector<DWORD> ProcessIds(const char* imageName) {
    std::vector<DWORD> ids;
    ForEachProcess([&](const PROCESSENTRY32& entry) {
        if (lstrcmpiA(entry.szExeFile, imageName) == 0)
            ids.push_back(entry.th32ProcessID);
    });
    return ids;
}

std::vector<DWORD> ChildProcessIds(DWORD parentId, const char* imageName) {
    std::vector<DWORD> ids;
    ForEachProcess([&](const PROCESSENTRY32& entry) {
        if (entry.th32ParentProcessID == parentId && lstrcmpiA(entry.szExeFile, imageName) == 0)
            ids.push_back(entry.th32ProcessID);
    });
    return ids;
}

RunningProducts::RunningProducts(const std::vector<std::string>& imageNames, const std::string& folder)
    : directory(folder.empty() ? MakeTempDirectory("products") : ""), imageNames(imageNames) {
    std::string program = TestProgramDirectory() + "\\test_child.exe";
    if (!folder.empty())
        CreateDirectoryA(folder.c_str(), nullptr);
    int number = 0;
    for (const std::string& name : imageNames) {
        std::string place = folder;
        if (place.empty()) {
            place = directory + "\\" + std::to_string(++number);
            CreateDirectoryA(place.c_str(), nullptr);
        }
        std::string copy = place + "\\" + name;
        CopyFileA(program.c_str(), copy.c_str(), TRUE);
        children.push_back(StartChild(Quoted(copy) + " linger"));
    }
    // A process is listed under its image name once it has set itself up:
    // seconds for a dozen under Wine on a machine busy with other tests.
    started = WaitUntil(
        [&] {
            for (size_t i = 0; i < children.size(); i++) {
                std::vector<DWORD> ids = ProcessIds(imageNames[i].c_str());
                if (std::find(ids.begin(), ids.end(), children[i].id) == ids.end())
                    return false;
            }
            return true;
        },
        60000);
}

RunningProducts::~RunningProducts() {
    for (Child& child : children) {
        if (child.process) {
            TerminateProcess(child.process, 1);
            WaitForSingleObject(child.process, 5000);
        }
        CloseChild(child);
    }
    if (!directory.empty())
        RemoveTree(directory);
}

std::vector<DWORD> RunningProducts::StillRunning(const char* imageName) const {
    std::vector<DWORD> running;
    for (DWORD id : ProcessIds(imageName)) {
        for (const Child& child : children) {
            if (child.id == id && IsRunning(child))
                running.push_back(id);
        }
    }
    return running;
}

std::vector<DWORD> RunningProducts::AllStillRunning() const {
    std::vector<DWORD> running;
    for (const Child& child : children) {
        if (IsRunning(child))
            running.push_back(child.id);
    }
    return running;
}
