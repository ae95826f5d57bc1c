// How long the installation inventory takes for a tree of 100 directories
// of 100 files each, beside a bare listing of the same tree with the same
// system functions (one search a level, by the literal wide path), each run
// of one after a run of the other. Aim: the inventory within 1.2 x the bare
// listing at the median. Prints figures; it passes or fails nothing. Run it
// with tools/benchmark.sh.
#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "frame/core/frame.h"
#include "tests/harness/held_folder.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"
#include "tests/harness/test_program.h"

#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

const int kDirectories = 100;
const int kFilesPerDirectory = 100;
const int kRuns = 7;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

void MakeTree(const std::string& root) {
    for (int d = 0; d < kDirectories; d++) {
        std::string directory = root + "\\dir" + std::to_string(d);
        CreateDirectoryA(directory.c_str(), nullptr);
        for (int f = 0; f < kFilesPerDirectory; f++)
            WriteWholeFile(directory + "\\file" + std::to_string(f) + ".dat", "x");
    }
}

// The bare listing: every file's full path into a vector, depth first.
void ListBare(const std::wstring& directory, std::vector<std::wstring>* files) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW((directory + L"\\*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::wstring> subdirectories;
    do {
        const wchar_t* name = entry.cFileName;
        if (name[0] == L'.' && (!name[1] || (name[1] == L'.' && !name[2])))
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            subdirectories.push_back(directory + L"\\" + name);
        else
            files->push_back(directory + L"\\" + name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    for (const std::wstring& subdirectory : subdirectories)
        ListBare(subdirectory, files);
}

double TimeOneBareListing(const std::string& root, size_t* listed) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, root.c_str(), -1, wide, MAX_PATH);
    std::vector<std::wstring> files;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    ListBare(std::wstring(L"\\\\?\\") + wide, &files);
    QueryPerformanceCounter(&end);
    *listed = files.size();
    return Milliseconds(start, end);
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double TimeOneWalk(const std::string& root, int32_t* listed) {
    HoldInstallFolder(WideFrom(CP_ACP, root), L"uninstaller.exe");
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    CollectFiles(&FileList);
    QueryPerformanceCounter(&end);
    *listed = InventoryCount(&FileList);
    ReleaseInventory(&FileList);
    ReleaseInstallFolder();
    return Milliseconds(start, end);
}

}  // namespace

int main() {
    StartFrame(&TestProgram);
    InitializeFrame();

    std::string root = MakeTempDirectory("inventory-benchmark");
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    MakeTree(root);
    QueryPerformanceCounter(&end);
    printf("tree: %d directories x %d files, made in %.0f ms\n", kDirectories, kFilesPerDirectory,
           Milliseconds(start, end));

    std::vector<double> times, bareTimes;
    for (int run = 1; run <= kRuns; run++) {
        int32_t listed = 0;
        size_t bareListed = 0;
        bareTimes.push_back(TimeOneBareListing(root, &bareListed));
        times.push_back(TimeOneWalk(root, &listed));
        printf("run %d: CollectFiles %d files in %.1f ms, bare listing %u files in %.1f ms\n", run, listed,
               times.back(), static_cast<unsigned>(bareListed), bareTimes.back());
    }
    printf("CollectFiles: min %.1f ms, median %.1f ms, max %.1f ms (%.2f us per file at the median)\n",
           *std::min_element(times.begin(), times.end()), Median(times), *std::max_element(times.begin(), times.end()),
           Median(times) * 1000.0 / (kDirectories * kFilesPerDirectory));
    printf("bare listing: min %.1f ms, median %.1f ms; CollectFiles / bare listing at the median: %.2f x (aim 1.2 x)\n",
           *std::min_element(bareTimes.begin(), bareTimes.end()), Median(bareTimes), Median(times) / Median(bareTimes));

    RemoveTree(root);
    return 0;
}
