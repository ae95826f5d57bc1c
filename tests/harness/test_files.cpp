/*
 * Finds the test program's own directory, makes scratch directories, reads and writes whole files
 * and deletes trees through the Win32 ANSI calls. A TempDirectory ties two of these together: its
 * constructor creates a directory, and its destructor hands it to RemoveTree. Failures are not
 * thrown: an empty string stands for a directory that could not be made, and for a file that could
 * not be opened as well as for an empty one.
 */
#include "tests/harness/test_files.h"

#include <windows.h>

#include <fstream>

std::string TestProgramDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory = path;
    return directory.substr(0, directory.rfind('\\'));
}

std::string MakeTempDirectory(const std::string& prefix) {
    char base[MAX_PATH] = {};
    // The result ends in a backslash, so the prefix follows it directly.
    GetTempPathA(sizeof base, base);
    // The process id keeps programs running at once apart, the counter the calls within one:
    // "log-812-1", then "log-812-2".
    static unsigned counter;
    for (;;) {
        std::string path = std::string(base) + prefix + "-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(++counter);
        if (CreateDirectoryA(path.c_str(), nullptr))
            return path;
        // A name left over from an earlier process with the same id only costs another turn;
        // another error would repeat for each number, so it ends the loop.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return std::string();
    }
}

TempDirectory::TempDirectory(const std::string& prefix) : path(MakeTempDirectory(prefix)) {}

TempDirectory::~TempDirectory() {
    // With an empty path RemoveTree would search "\*", the root of the current drive.
    if (!path.empty())
        RemoveTree(path);
}

// Shared every way, so that a file another program is writing (a log) can
// be read meanwhile.
std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with zero bytes, which ends the loop.
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string full = path + "\\" + name;
            // A read-only entry would refuse to be deleted. The tests below still use the
            // attributes that the search found.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            // A link to a directory carries both flags; RemoveDirectoryA takes away the link and
            // leaves its target's contents.
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                RemoveTree(full);
            else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(full.c_str());
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(search, &entry));
        // An open search keeps the directory in use, so it is closed before the directory itself
        // goes.
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}
