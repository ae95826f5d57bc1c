#include "uninstaller/installed_programs.h"
#include "frame/core/frame.h"
#include "uninstaller/globals.h"
#include "uninstaller/uninstall_log.h"

#include <windows.h>

static const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Windows compares file names without regard to letter case, character by
// character: so do we, on the names as the system's code page reads them.
static bool SamePath(const char* a, int32_t aBytes, const char* b, int32_t bBytes) {
    int aChars = MultiByteToWideChar(CP_ACP, 0, a, aBytes, nullptr, 0);
    int bChars = MultiByteToWideChar(CP_ACP, 0, b, bBytes, nullptr, 0);
    if (aChars <= 0 || aChars != bChars)
        return false;
    WCHAR* wide = static_cast<WCHAR*>(AllocateBlock(static_cast<int32_t>((aChars + bChars) * sizeof(WCHAR))));
    MultiByteToWideChar(CP_ACP, 0, a, aBytes, wide, aChars);
    MultiByteToWideChar(CP_ACP, 0, b, bBytes, wide + aChars, bChars);
    bool same = CompareStringOrdinal(wide, aChars, wide + aChars, bChars, TRUE) == CSTR_EQUAL;
    FreeBlock(wide);
    return same;
}

bool NamesExecutable(const char* uninstallString, const char* path) {
    const char* s = uninstallString;
    while (*s == ' ' || *s == '\t')
        s++;
    int32_t pathBytes = lstrlenA(path);
    if (*s == '"') {
        // No byte of a double-byte character is a double quote.
        const char* start = s + 1;
        const char* end = start;
        while (*end && *end != '"')
            end++;
        return SamePath(start, static_cast<int32_t>(end - start), path, pathBytes);
    }
    // A blank is never the second byte of a double-byte character, so a
    // blank or the end right after the path's length ends a character.
    for (int32_t i = 0; i < pathBytes; i++) {
        if (!s[i])
            return false;
    }
    char after = s[pathBytes];
    return (after == '\0' || after == ' ' || after == '\t') && SamePath(s, pathBytes, path, pathBytes);
}

// The entry's UninstallString, environment variables expanded; null when it
// has none. The caller frees it.
static char* ReadUninstallString(HKEY uninstall, const char* name) {
    DWORD type = 0, bytes = 0;
    if (RegGetValueA(uninstall, name, "UninstallString", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     nullptr, &bytes) != ERROR_SUCCESS)
        return nullptr;
    char* value = static_cast<char*>(AllocateBlock(static_cast<int32_t>(bytes + 1)));
    if (RegGetValueA(uninstall, name, "UninstallString", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type,
                     value, &bytes) != ERROR_SUCCESS) {
        FreeBlock(value);
        return nullptr;
    }
    if (type != REG_EXPAND_SZ)
        return value;
    DWORD expandedBytes = ExpandEnvironmentStringsA(value, nullptr, 0);
    char* expanded = static_cast<char*>(AllocateBlock(static_cast<int32_t>(expandedBytes + 1)));
    ExpandEnvironmentStringsA(value, expanded, expandedBytes + 1);
    FreeBlock(value);
    return expanded;
}

// Where an installer may have listed the product: the machine's list as
// 32-bit and as 64-bit programs see it (one list on 32-bit Windows, where
// the view flags do nothing), and the user's own.
struct ListPlace {
    HKEY root;
    REGSAM view;
    const char* name;
};

static const ListPlace kListPlaces[] = {
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, "HKEY_LOCAL_MACHINE (32-bit view)\\"},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, "HKEY_LOCAL_MACHINE (64-bit view)\\"},
    {HKEY_CURRENT_USER, 0, "HKEY_CURRENT_USER\\"},
};

static void RemoveEntriesAt(const ListPlace& place, const char* self) {
    HKEY uninstall;
    REGSAM access = KEY_READ | KEY_WRITE | DELETE | place.view;
    if (RegOpenKeyExA(place.root, kUninstallKey, 0, access, &uninstall) != ERROR_SUCCESS)
        return;
    // Deleting a subkey renumbers those after it: the index moves on only
    // past an entry that stays.
    DWORD index = 0;
    char name[256];
    for (;;) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(uninstall, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        char* command = ReadUninstallString(uninstall, name);
        bool ours = command && NamesExecutable(command, self);
        FreeBlock(command);
        if (ours && RegDeleteTreeA(uninstall, name) == ERROR_SUCCESS) {
            Log("installed-programs entry removed: ", place.name, kUninstallKey, "\\", name);
            continue;
        }
        if (ours)
            Log("installed-programs entry not removed: ", place.name, kUninstallKey, "\\", name);
        index++;
    }
    RegCloseKey(uninstall);
}

void RemoveInstalledProgramsEntries() {
    Text self = JoinTexts(InstallDir, SelfName);
    for (const ListPlace& place : kListPlaces)
        RemoveEntriesAt(place, self);
    FreeBlock(self);
}
