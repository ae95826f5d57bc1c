#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "frame/events.h"
#include "frame/frame.h"
#include "frame/system.h"

// A junction or a symbolic link to a directory leads outside the
// installation: nothing behind it belongs to the product.
static bool IsDirectoryLink(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Only the last byte is looked at, so a name ending in a double-byte
// character whose second byte is a backslash code counts as ending in one.
static void EndWithBackslash(Text* directory) {
    Text last = RightText(*directory, 1);
    if (CompareText(last, "\\") != 0) {
        Text extended = JoinTexts(*directory, "\\");
        FreeBlock(*directory);
        *directory = extended;
    }
    FreeBlock(last);
}

static void ListFiles(const char* directory) {
    FindState search = nullptr;
    Text pattern = JoinTexts(directory, "*.*");
    Text name = FindFiles(pattern, &search);
    FreeBlock(pattern);
    while (name) {
        // The walk can take a while: the window stays responsive meanwhile.
        ProcessEvents();
        Text path = JoinTexts(directory, name);
        AppendText(&FileList, path);
        FreeBlock(path);
        FreeBlock(name);
        name = FindFiles(nullptr, &search);
    }
}

static bool IsWalked(const char* name) {
    return CompareText(name, ".") != 0 && CompareText(name, "..") != 0 &&
           CompareText(name, SelfName) != 0;
}

void CollectFiles(Text* directory) {
    EndWithBackslash(directory);
    ListFiles(*directory);

    FindState search = nullptr;
    Text pattern = JoinTexts(*directory, "*.*");
    Text name = FindFiles(pattern, kDirectoryAttribute, &search);
    FreeBlock(pattern);
    while (name) {
        if (IsWalked(name)) {
            Text subdirectory = JoinTexts(*directory, name);
            if (!IsDirectoryLink(subdirectory))
                CollectFiles(&subdirectory);
            FreeBlock(subdirectory);
        }
        FreeBlock(name);
        name = FindFiles(nullptr, kDirectoryAttribute, &search);
    }
    CloseFindFiles(&search);
}
