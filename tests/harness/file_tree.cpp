#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"

#include <windows.h>

const char* const kDirectoryLinkFixture = "C:\\directory-links";

void MakeFileTree(const std::string& root, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        std::string path = root + "\\" + entry;
        if (entry.back() == '\\')
            CreateDirectoryA(path.c_str(), nullptr);
        else
            WriteWholeFile(path, entry);
    }
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
