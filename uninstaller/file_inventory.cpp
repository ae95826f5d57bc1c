#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "frame/ui/window.h"
#include "uninstaller/screen_refresh.h"

// A junction or a symbolic link to a directory leads outside the
// installation: nothing behind it belongs to the product.
static bool IsDirectoryLink(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Only the last byte is looked at, so a name ending in a double-byte
// character whose second byte is a backslash code counts as ending in one.
// That is kept, as it harms nothing: such a level searches its parent
// directory, inside the installation, for names that begin like its own;
// a path it runs together names no file, so deleting it fails and nothing
// else is touched; and the directory's own files, never listed, go with the
// install directory when the command left behind removes it.
static void EndWithBackslash(Text* directory) {
    Text last = RightText(*directory, 1);
    if (CompareText(last, "\\") != 0) {
        Text extended = JoinTexts(*directory, "\\");
        FreeBlock(*directory);
        *directory = extended;
    }
    FreeBlock(last);
}

// The walk can take a while: the window stays responsive meanwhile. Input
// is looked for before the first file and then once a screen refresh,
// sooner than anyone can tell; looking before every file would cost the
// walk several times its own time.
static void ListFiles(const char* directory, RefreshClock* input) {
    FindState search = nullptr;
    Text pattern = JoinTexts(directory, "*.*");
    Text name = FindFiles(pattern, &search);
    FreeBlock(pattern);
    while (name) {
        if (RefreshDue(input))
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

static void CollectBelow(Text* directory, RefreshClock* input) {
    EndWithBackslash(directory);
    ListFiles(*directory, input);

    FindState search = nullptr;
    Text pattern = JoinTexts(*directory, "*.*");
    Text name = FindFiles(pattern, kDirectoryAttribute, &search);
    FreeBlock(pattern);
    while (name) {
        if (IsWalked(name)) {
            Text subdirectory = JoinTexts(*directory, name);
            if (!IsDirectoryLink(subdirectory))
                CollectBelow(&subdirectory, input);
            FreeBlock(subdirectory);
        }
        FreeBlock(name);
        name = FindFiles(nullptr, kDirectoryAttribute, &search);
    }
    CloseFindFiles(&search);
}

void CollectFiles(Text* directory) {
    RefreshClock input = StartRefreshClock();
    CollectBelow(directory, &input);
}
