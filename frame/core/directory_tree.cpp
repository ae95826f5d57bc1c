// Removing a directory with everything in it.
#include "frame/core/directory_walk.h"
#include "frame/core/system.h"

// Dot-named entries stay: names such as ".config" are kept on purpose.
static bool DotNamed(const DirectoryWalk* walk) {
    return walk->path.text[walk->name] == L'.';
}

// Attributes are left as they are: a read-only file is meant to stay.
static void DeleteFound(DirectoryWalk* walk) {
    if (!DotNamed(walk))
        DeleteFileW(walk->path.text);
}

// A link goes itself; what it leads to is never touched.
static void RemoveFound(DirectoryWalk* walk) {
    if (!DotNamed(walk))
        RemoveDirectoryW(walk->path.text);
}

static bool EnterFound(DirectoryWalk* walk) {
    return !DotNamed(walk);
}

static const WalkSteps kRemoval = {DeleteFound, RemoveFound, EnterFound, RemoveFound};

// A drive's root, as in C: and C:\, also when the path only comes to it
// (C:\Windows\..), is never emptied.
static bool IsDriveRoot(const WidePath& literal) {
    return literal.length == 6 && IsBareDrive(literal.text + 4);
}

bool RemoveDirectoryTree(const wchar_t* path) {
    if (!path)
        return false;
    while (*path == L' ')
        path++;
    WidePath literal = {};
    bool removed = false;
    if (MakeLiteralPath(path, &literal) && !IsDriveRoot(literal)) {
        // A path that is itself a link to a directory loses only the link,
        // as every link below it does. Asked without a trailing backslash,
        // the system describes the link, not what it leads to.
        DWORD attributes = GetFileAttributesW(literal.text);
        bool link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
        if (!link)
            WalkDirectoryTree(literal.text, &kRemoval, nullptr);
        removed = RemoveDirectoryW(literal.text) != FALSE;
    }
    ReleasePath(&literal);
    return removed;
}
