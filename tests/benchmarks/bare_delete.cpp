// A plain program that lists every file of a tree with FindFirstFile, depth
// first, and then deletes them one by one: the limit for the uninstaller's
// walk and deletion. It times both parts itself and writes
// "<walk ms> <delete ms>" to the result file.
//
//   bare_delete <tree> <result file>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

static void ListFiles(const std::string& directory, std::vector<std::string>* files) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (strcmp(entry.cFileName, ".") == 0 || strcmp(entry.cFileName, "..") == 0)
            continue;
        std::string path = directory + "\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(path, files);
        else
            files->push_back(path);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

static double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (to.QuadPart - from.QuadPart) * 1000.0 / frequency.QuadPart;
}

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    LARGE_INTEGER start, listed, deleted;
    QueryPerformanceCounter(&start);
    std::vector<std::string> files;
    ListFiles(argv[1], &files);
    QueryPerformanceCounter(&listed);
    for (const std::string& file : files)
        DeleteFileA(file.c_str());
    QueryPerformanceCounter(&deleted);
    FILE* result = fopen(argv[2], "w");
    if (!result)
        return 1;
    fprintf(result, "%.3f %.3f\n", Milliseconds(start, listed), Milliseconds(listed, deleted));
    return fclose(result) == 0 ? 0 : 1;
}
