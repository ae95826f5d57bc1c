#include "tests/harness/product_processes.h"
#include "tests/harness/test_files.h"

#include <tlhelp32.h>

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
    std::vector<HANDLE> running;
    int number = 0;
    for (const std::string& name : imageNames) {
        std::string place = folder;
        if (place.empty()) {
            place = directory + "\\" + std::to_string(++number);
            CreateDirectoryA(place.c_str(), nullptr);
        }
        std::string copy = place + "\\" + name;
        CopyFileA(program.c_str(), copy.c_str(), TRUE);
        std::string event = "YgTestProductRunning-" + std::to_string(GetCurrentProcessId()) + "-" +
                            std::to_string(running.size());
        running.push_back(CreateEventA(nullptr, TRUE, FALSE, event.c_str()));
        children.push_back(StartChild(Quoted(copy) + " linger " + event));
    }
    // Each child sets its event from its own code: it runs then, and the
    // system lists it under its image name. Waited for on the events (or
    // the child's end, which fails the start at once), not by reading the
    // process list again and again: a dozen Wine processes starting on a
    // busy machine take seconds, and each reading costs the one wineserver
    // that they all wait on a request per process.
    DWORD start = GetTickCount();
    started = true;
    for (size_t i = 0; i < children.size(); i++) {
        DWORD waited = GetTickCount() - start;
        HANDLE either[2] = {running[i], children[i].process};
        started = started && running[i] && children[i].process &&
                  WaitForMultipleObjects(2, either, FALSE, waited < 60000 ? 60000 - waited : 0) == WAIT_OBJECT_0;
        if (running[i])
            CloseHandle(running[i]);
    }
    started = started && AllStillRunning().size() == children.size() && AllListed();
}

bool RunningProducts::AllListed() const {
    size_t listed = 0;
    ForEachProcess([&](const PROCESSENTRY32& entry) {
        for (size_t i = 0; i < children.size(); i++)
            listed += entry.th32ProcessID == children[i].id && lstrcmpiA(entry.szExeFile, imageNames[i].c_str()) == 0;
    });
    return listed == children.size();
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
