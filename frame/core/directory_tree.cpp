// Removing a folder with everything in it.
#include "frame/core/directory_walk.h"
#include "frame/core/system.h"

// Dot-named entries stay: names such as ".config" are kept on purpose.
static bool DotNamed(const DirectoryWalk* walk) {
    return walk->below.text[walk->name] == L'.';
}

// Attributes are left as they are: a read-only file is meant to stay.
static void DeleteFound(DirectoryWalk* walk) {
    if (!DotNamed(walk))
        RemoveFolderEntry(walk->folder, walk->folderName, walk->below.text + walk->name,
                          walk->below.length - walk->name, false, kLeaveReadOnly);
}

// A link goes itself; what it leads to is never touched.
static void RemoveFound(DirectoryWalk* walk) {
    if (!DotNamed(walk))
        RemoveOpenedEntry(walk->entry, kLeaveReadOnly);
}

static bool EnterFound(DirectoryWalk* walk) {
    return !DotNamed(walk);
}

static const WalkSteps kRemoval = {DeleteFound, RemoveFound, EnterFound, RemoveFound, nullptr, kToRemove};

// A drive's root (C: and C:\, also when the path only comes to it, as
// C:\Windows\..) has no parent to open it in, and is never emptied.
bool RemoveDirectoryTree(const wchar_t* path) {
    if (!path)
        return false;
    while (*path == L' ')
        path++;
    EntryResult opened = OpenFolderByPath(path, kToRemove);
    if (opened.outcome != kEntryDone)
        return false;
    // A folder that is itself a link loses only the link, as every link
    // below it does.
    if (!IsLinkEntry(opened.handle))
        WalkFolder(opened.handle, &kRemoval, nullptr);
    bool removed = RemoveOpenedEntry(opened.handle, kLeaveReadOnly).outcome == kEntryDone;
    CloseHandle(opened.handle);
    return removed;
}
