/*
 * Turns a directory tree into a sorted map from relative path to content, and compares two such
 * maps. SnapshotTree starts Collect at the root, and Collect calls itself for each subdirectory
 * that is not a link, filling the one map. TreeChanges looks only at the maps, so a snapshot can
 * outlive the tree it was taken from.
 */
#include "tests/harness/tree_snapshot.h"
#include "tests/harness/test_files.h"

#include <windows.h>

// relative is empty or ends in a backslash: "skin\" searches root\skin\*, and an entry found there
// gets the key "skin\main.skin".
static void Collect(const std::string& root, const std::string& relative, TreeSnapshot* snapshot) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((root + "\\" + relative + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        std::string path = relative + name;
        bool directory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (directory && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            (*snapshot)[path] = "<link>";
        } else if (directory) {
            (*snapshot)[path] = "<directory>";
            Collect(root, path + "\\", snapshot);
        } else {
            (*snapshot)[path] = ReadWholeFile(root + "\\" + path);
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

TreeSnapshot SnapshotTree(const std::string& root) {
    TreeSnapshot snapshot;
    Collect(root, "", &snapshot);
    return snapshot;
}

// Removed and changed entries come first, in path order, then the added ones; a renamed file shows
// as one removed and one added.
std::string TreeChanges(const TreeSnapshot& before, const TreeSnapshot& after) {
    std::string changes;
    for (const auto& [path, content] : before) {
        auto now = after.find(path);
        if (now == after.end())
            changes += "removed " + path + "\n";
        else if (now->second != content)
            changes += "changed " + path + "\n";
    }
    for (const auto& entry : after) {
        if (!before.count(entry.first))
            changes += "added " + entry.first + "\n";
    }
    return changes;
}
