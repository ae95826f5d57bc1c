// Removing a directory with everything in it.
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "frame/text/last_separator.h"
#include "frame/text/text_buffer.h"

#include <string.h>

// How a listed entry is removed.
enum EntryKind : char {
    kFileEntry = 'f',
    kDirectoryEntry = 'd',
    // A junction or a symbolic link to a directory: its target lies outside
    // the tree, so only the link itself may go.
    kDirectoryLinkEntry = 'l',
};

static EntryKind KindOf(DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return kFileEntry;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? kDirectoryLinkEntry : kDirectoryEntry;
}

// Lists the directory completely before anything is deleted, so that the
// deletions cannot disturb the search. Each entry is its kind byte followed
// by its zero-terminated full path.
static void ListEntries(const char* path, TextBuffer* entries) {
    Text pattern = JoinTexts(path, "\\*.*");
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern, &entry);
    FreeBlock(pattern);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // Dot-named entries stay: besides "." and "..", names such as
        // ".config" are kept on purpose.
        if (entry.cFileName[0] == '.')
            continue;
        char kind = KindOf(entry.dwFileAttributes);
        AppendBytes(entries, &kind, 1);
        AppendBytes(entries, path, static_cast<int32_t>(strlen(path)));
        AppendBytes(entries, "\\", 1);
        AppendBytes(entries, entry.cFileName, static_cast<int32_t>(strlen(entry.cFileName)) + 1);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

// Deletes what it can below path; failures are passed over.
static void EmptyDirectory(const char* path) {
    TextBuffer entries = {};
    ListEntries(path, &entries);
    const char* end = entries.data + entries.length;
    for (const char* p = entries.data; p < end;) {
        char kind = *p++;
        const char* fullPath = p;
        p += strlen(p) + 1;
        if (kind == kDirectoryEntry)
            EmptyDirectory(fullPath);
        if (kind == kFileEntry)
            DeleteFileA(fullPath);
        else
            RemoveDirectoryA(fullPath);
    }
    ReleaseBuffer(&entries);
}

// The path's entry as its directory lists it, which says whether the entry
// is a link: asked with a trailing backslash, the system would describe
// the link's target instead. 0 when there is no such entry. The path is the
// system's (below the program's own directory), so its code page tells a
// trailing backslash from a trail byte.
static DWORD ListedAttributes(const char* path) {
    Text entry = CopyText(path);
    const char* separator = LastSeparator(entry, kSystemLeadBytes);
    if (separator && !separator[1])
        entry[separator - entry] = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(entry, &found);
    FreeBlock(entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(search);
    return found.dwFileAttributes;
}

// A path that names a drive's root, as in C: and C:\, is never emptied.
static bool IsBareDrive(const char* path) {
    return path[0] && path[1] == ':' && (path[2] == 0 || (path[2] == '\\' && path[3] == 0));
}

bool RemoveDirectoryTree(const char* path) {
    if (!path)
        return false;
    while (*path == ' ')
        path++;
    if (!*path || IsBareDrive(path))
        return false;
    // A path that is itself a link to a directory loses only the link, as
    // every link below it does.
    if (KindOf(ListedAttributes(path)) == kDirectoryLinkEntry)
        return RemoveDirectoryA(path) != FALSE;
    EmptyDirectory(path);
    return RemoveDirectoryA(path) != FALSE;
}
