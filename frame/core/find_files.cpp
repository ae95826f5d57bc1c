// Directory searches whose state lives in the caller's variable.
#include "frame/core/system.h"

// The attribute bits that a given filter looks at.
static const DWORD kFilterBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                 FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY |
                                 FILE_ATTRIBUTE_ARCHIVE;

struct Filter {
    bool given;
    DWORD mask;
};

static bool Admits(Filter filter, DWORD attributes) {
    if (!filter.given)
        return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (filter.mask == 0)
        return attributes == 0;
    return (attributes & filter.mask) != 0;
}

static Text NextEntry(const char* pattern, Filter filter, FindState* state) {
    WIN32_FIND_DATAA entry;
    bool found;
    if (pattern && *pattern) {
        CloseFindFiles(state);
        HANDLE search = FindFirstFileA(pattern, &entry);
        if (search == INVALID_HANDLE_VALUE)
            return nullptr;
        *state = search;
        found = true;
    } else {
        if (!*state)
            return nullptr;
        found = FindNextFileA(*state, &entry) != FALSE;
    }
    for (; found; found = FindNextFileA(*state, &entry) != FALSE) {
        if (Admits(filter, entry.dwFileAttributes))
            return CopyText(entry.cFileName);
    }
    CloseFindFiles(state);
    return nullptr;
}

Text FindFiles(const char* pattern, FindState* state) {
    return NextEntry(pattern, Filter{false, 0}, state);
}

Text FindFiles(const char* pattern, uint32_t filter, FindState* state) {
    return NextEntry(pattern, Filter{true, filter & kFilterBits}, state);
}

void CloseFindFiles(FindState* state) {
    if (*state)
        FindClose(*state);
    *state = nullptr;
}
