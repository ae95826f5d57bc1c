#include "uninstaller/installed_programs.h"
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "uninstaller/uninstall_log.h"

#include <windows.h>

static const wchar_t* const kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Windows compares file names without regard to letter case, character by
// character: so do we.
static bool SamePath(const wchar_t* a, int32_t aLength, const wchar_t* b, int32_t bLength) {
    return CompareStringOrdinal(a, aLength, b, bLength, TRUE) == CSTR_EQUAL;
}

bool NamesExecutable(const wchar_t* uninstallString, const wchar_t* path) {
    const wchar_t* s = uninstallString;
    while (*s == L' ' || *s == L'\t')
        s++;
    int32_t pathLength = lstrlenW(path);
    if (*s == L'"') {
        const wchar_t* start = s + 1;
        const wchar_t* end = start;
        while (*end && *end != L'"')
            end++;
        return SamePath(start, static_cast<int32_t>(end - start), path, pathLength);
    }
    for (int32_t i = 0; i < pathLength; i++) {
        if (!s[i])
            return false;
    }
    wchar_t after = s[pathLength];
    return (after == 0 || after == L' ' || after == L'\t') && SamePath(s, pathLength, path, pathLength);
}

// The entry's UninstallString, environment variables expanded; null when it
// has none. The caller frees it.
static wchar_t* ReadUninstallString(HKEY uninstall, const wchar_t* name) {
    const DWORD kTypes = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    DWORD type = 0, bytes = 0;
    if (RegGetValueW(uninstall, name, L"UninstallString", kTypes, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return nullptr;
    wchar_t* value = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(bytes + sizeof(wchar_t))));
    if (RegGetValueW(uninstall, name, L"UninstallString", kTypes, &type, value, &bytes) != ERROR_SUCCESS) {
        FreeBlock(value);
        return nullptr;
    }
    if (type != REG_EXPAND_SZ)
        return value;
    DWORD expandedLength = ExpandEnvironmentStringsW(value, nullptr, 0);
    wchar_t* expanded =
        static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>((expandedLength + 1) * sizeof(wchar_t))));
    ExpandEnvironmentStringsW(value, expanded, expandedLength + 1);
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

// Every entry is read by its name as the registry holds it (UTF-16, up to
// 255 characters), whatever the code page can hold; one that cannot be read
// is passed over, and the rest are read all the same.
static void RemoveEntriesAt(const ListPlace& place, const wchar_t* self) {
    HKEY uninstall;
    REGSAM access = KEY_READ | KEY_WRITE | DELETE | place.view;
    if (RegOpenKeyExW(place.root, kUninstallKey, 0, access, &uninstall) != ERROR_SUCCESS)
        return;
    DWORD entries = 0;
    if (RegQueryInfoKeyW(uninstall, nullptr, nullptr, nullptr, &entries, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        entries = 0;
    // Deleting a subkey renumbers those after it: the index moves on only
    // past an entry that stays.
    wchar_t name[256];
    for (DWORD index = 0; index < entries;) {
        DWORD nameLength = sizeof name / sizeof name[0];
        LSTATUS read = RegEnumKeyExW(uninstall, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (read == ERROR_NO_MORE_ITEMS)
            break;
        wchar_t* command = read == ERROR_SUCCESS ? ReadUninstallString(uninstall, name) : nullptr;
        bool ours = command && NamesExecutable(command, self);
        FreeBlock(command);
        if (ours && RegDeleteTreeW(uninstall, name) == ERROR_SUCCESS) {
            Log("installed-programs entry removed: ", place.name, kUninstallKey, L"\\", name);
            entries--;
            continue;
        }
        if (ours)
            Log("installed-programs entry not removed: ", place.name, kUninstallKey, L"\\", name);
        index++;
    }
    RegCloseKey(uninstall);
}

// The executable's path as the system named it when the program started,
// compared with the entries' as they are.
void RemoveInstalledProgramsEntries() {
    ProgramPath self = ProgramFilePath();
    if (self.length == 0)
        return;
    for (const ListPlace& place : kListPlaces)
        RemoveEntriesAt(place, self.text);
}
