// How long the uninstall of 10,000 files in 100 directories takes under
// Wine, from the click on the confirm button to the uninstaller's exit,
// beside a plain program that walks and deletes the same tree. Prints
// figures; it passes or fails nothing. Run it with tools/benchmark.sh.
#include "tests/harness/child_process.h"
#include "tests/harness/screen.h"
#include "tests/harness/test_files.h"

#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

const int kDirectories = 100;
const int kFilesPerDirectory = 100;
const int kRuns = 3;
// The confirm button's middle, from the window's top-left corner.
const POINT kConfirm = {471, 295};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

void MakeTree(const std::string& root) {
    CreateDirectoryA(root.c_str(), nullptr);
    for (int d = 0; d < kDirectories; d++) {
        std::string directory = root + "\\dir" + std::to_string(d);
        CreateDirectoryA(directory.c_str(), nullptr);
        for (int f = 0; f < kFilesPerDirectory; f++)
            WriteWholeFile(directory + "\\file" + std::to_string(f) + ".dat", "x");
    }
}

// The baseline: list every file depth first, then delete them one by one.
void ListFiles(const std::string& directory, std::vector<std::string>* files) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(directory + "\\" + name, files);
        else
            files->push_back(directory + "\\" + name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

double TimePlainDeletion(const std::string& root) {
    MakeTree(root);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    std::vector<std::string> files;
    ListFiles(root, &files);
    for (const std::string& file : files)
        DeleteFileA(file.c_str());
    QueryPerformanceCounter(&end);
    RemoveTree(root);
    return Milliseconds(start, end);
}

double TimeUninstall(const std::string& root) {
    MakeTree(root);
    WriteWholeFile(root + "\\npygplug.dll", "marker");
    std::string program = root + "\\uninstaller.exe";
    CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), program.c_str(), FALSE);
    MoveMouse(5, 5);
    Child child = StartChild(Quoted(program));
    HWND window = FindProcessWindow(child.id, "WTWindow", nullptr, 10000);
    RECT rect = {};
    GetWindowRect(window, &rect);
    MoveMouse(rect.left + kConfirm.x, rect.top + kConfirm.y);
    PressLeftButton();
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    ReleaseLeftButton();
    WaitForSingleObject(child.process, 120000);
    QueryPerformanceCounter(&end);
    DWORD code = WaitChild(child, 0);
    CloseChild(child);
    if (code != 0)
        printf("  the uninstaller ended with %lu\n", code);
    // The delayed command removes the rest a few seconds later.
    for (int i = 0; i < 400 && GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES; i++)
        Sleep(50);
    RemoveTree(root);
    return Milliseconds(start, end);
}

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    printf("%s: min %.0f ms, median %.0f ms, max %.0f ms (%.1f us per file at the median)\n", what, times.front(),
           times[times.size() / 2], times.back(), times[times.size() / 2] * 1000.0 / (kDirectories * kFilesPerDirectory));
}

}  // namespace

int main() {
    std::string base = MakeTempDirectory("uninstall-benchmark");
    printf("tree: %d directories x %d files\n", kDirectories, kFilesPerDirectory);
    std::vector<double> uninstall, plain;
    for (int run = 1; run <= kRuns; run++) {
        uninstall.push_back(TimeUninstall(base + "\\product" + std::to_string(run)));
        plain.push_back(TimePlainDeletion(base + "\\plain" + std::to_string(run)));
        printf("run %d: uninstall, click to exit %.0f ms; plain walk and delete %.0f ms\n", run, uninstall.back(),
               plain.back());
    }
    Report("uninstall, click to exit", uninstall);
    Report("plain walk and delete", plain);
    RemoveTree(base);
    return 0;
}
