#include "uninstaller/shared_folders.h"
#include "frame/core/frame.h"
#include "frame/core/folder_entries.h"
#include "uninstaller/globals.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace {

const KNOWNFOLDERID* const kSharedFolders[] = {
    &FOLDERID_Windows, &FOLDERID_System, &FOLDERID_SystemX86,
    &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86,
    &FOLDERID_ProgramFilesCommon, &FOLDERID_ProgramFilesCommonX86,
    &FOLDERID_ProgramData, &FOLDERID_UserProfiles, &FOLDERID_Public, &FOLDERID_Profile,
    &FOLDERID_Desktop, &FOLDERID_PublicDesktop, &FOLDERID_Documents, &FOLDERID_PublicDocuments,
    &FOLDERID_Downloads, &FOLDERID_PublicDownloads, &FOLDERID_Music, &FOLDERID_PublicMusic,
    &FOLDERID_Pictures, &FOLDERID_PublicPictures, &FOLDERID_Videos, &FOLDERID_PublicVideos,
    &FOLDERID_RoamingAppData, &FOLDERID_LocalAppData, &FOLDERID_LocalAppDataLow,
    &FOLDERID_Favorites, &FOLDERID_SavedGames, &FOLDERID_Links, &FOLDERID_Contacts, &FOLDERID_SavedSearches,
    &FOLDERID_StartMenu, &FOLDERID_CommonStartMenu, &FOLDERID_Programs, &FOLDERID_CommonPrograms,
    &FOLDERID_Startup, &FOLDERID_CommonStartup, &FOLDERID_Fonts,
};

// The shell's folders inside every profile, where Windows makes them: the
// shell names them for the running user alone, and only the other users'
// own settings (unread here) could move them elsewhere.
const wchar_t* const kProfileFolders[] = {
    L"Desktop", L"Documents", L"Downloads", L"Music", L"Pictures", L"Videos", L"Favorites",
    L"AppData", L"AppData\\Roaming", L"AppData\\Local", L"AppData\\LocalLow",
    L"Saved Games", L"Links", L"Contacts", L"Searches", L"AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
};

const wchar_t kProfileList[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// A 32-bit program on 64-bit Windows is shown the x86 folders under the
// shell's Program Files names; these name the 64-bit ones.
const wchar_t* const kSharedFolderVariables[] = {L"ProgramW6432", L"CommonProgramW6432"};

// Without its trailing backslashes: "C:\" becomes "C:"; and without the
// literal form's "\\?\", as the shell names folders.
void AppendPlain(const wchar_t* text, int32_t length, WidePath* path) {
    if (length >= 8 && CompareStringOrdinal(text, 8, L"\\\\?\\UNC\\", 8, TRUE) == CSTR_EQUAL) {
        AppendToPath(path, L"\\\\", 2);
        text += 8;
        length -= 8;
    } else if (length >= 4 && CompareStringOrdinal(text, 4, L"\\\\?\\", 4, FALSE) == CSTR_EQUAL) {
        text += 4;
        length -= 4;
    }
    AppendToPath(path, text, LengthWithoutTrailingSeparators(text, length, 0));
}

// The name the file system keeps for an existing path: long names, and
// links followed to their target. False where the system cannot tell.
bool AppendResolved(const wchar_t* path, WidePath* resolved) {
    WidePath name = {};
    DWORD size = GetLongPathNameW(path, nullptr, 0);
    if (size > 0) {
        wchar_t* buffer = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(size * sizeof(wchar_t))));
        DWORD length = GetLongPathNameW(path, buffer, size);
        if (length > 0 && length < size)
            AppendToPath(&name, buffer, static_cast<int32_t>(length));
        FreeBlock(buffer);
    }
    if (name.length == 0)
        AppendToPath(&name, path, lstrlenW(path));
    // A bare "C:" names the drive's current directory.
    if (IsBareDrive(name.text))
        AppendToPath(&name, L"\\", 1);
    HANDLE handle = CreateFileW(name.text, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    bool resolvedHere = false;
    if (handle != INVALID_HANDLE_VALUE) {
        WidePath final = {};
        resolvedHere = AppendFinalPath(handle, &final);
        CloseHandle(handle);
        if (resolvedHere)
            AppendPlain(final.text, final.length, resolved);
        ReleasePath(&final);
    }
    if (!resolvedHere)
        AppendPlain(name.text, name.length, resolved);
    ReleasePath(&name);
    return true;
}

// A path in two forms: as given, and as the file system names it.
struct PathForms {
    WidePath given;
    WidePath resolved;
};

void ReleaseForms(PathForms* forms) {
    ReleasePath(&forms->given);
    ReleasePath(&forms->resolved);
}

void MakeForms(const wchar_t* text, PathForms* forms) {
    AppendPlain(text, lstrlenW(text), &forms->given);
    if (forms->given.length > 0)
        AppendResolved(forms->given.text, &forms->resolved);
}

// Whole components: C:\Program Files does not hold C:\Program Files Extra.
bool Holds(const WidePath& outer, const WidePath& inner) {
    int32_t length = outer.length;
    if (length == 0 || inner.length < length)
        return false;
    if (CompareStringOrdinal(outer.text, length, inner.text, length, TRUE) != CSTR_EQUAL)
        return false;
    return inner.text[length] == 0 || inner.text[length] == L'\\';
}

bool Holds(const PathForms& outer, const PathForms& inner) {
    return Holds(outer.given, inner.given) || Holds(outer.given, inner.resolved) ||
           Holds(outer.resolved, inner.given) || Holds(outer.resolved, inner.resolved);
}

// "C:" or "\\server\share" (trimmed), or less.
bool IsRoot(const WidePath& path) {
    const wchar_t* text = path.text;
    if (!text || !text[0] || IsBareDrive(text))
        return true;
    if (text[0] != L'\\' || text[1] != L'\\')
        return false;
    int separators = 0;
    for (const wchar_t* p = text + 2; *p; p++)
        separators += *p == L'\\';
    return separators <= 1;
}

bool HoldsFolder(const PathForms& directory, const wchar_t* folder) {
    PathForms forms = {};
    MakeForms(folder, &forms);
    bool holds = forms.given.length > 0 && Holds(directory, forms);
    ReleaseForms(&forms);
    return holds;
}

bool HoldsKnownFolder(const PathForms& directory, const KNOWNFOLDERID* id) {
    PWSTR folder = nullptr;
    HRESULT found = SHGetKnownFolderPath(*id, 0, nullptr, &folder);
    bool holds = SUCCEEDED(found) && folder && HoldsFolder(directory, folder);
    CoTaskMemFree(folder);
    return holds;
}

bool HoldsFolderOfVariable(const PathForms& directory, const wchar_t* variable) {
    DWORD size = GetEnvironmentVariableW(variable, nullptr, 0);
    if (size == 0)
        return false;
    wchar_t* folder = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(size * sizeof(wchar_t))));
    DWORD length = GetEnvironmentVariableW(variable, folder, size);
    bool holds = length > 0 && length < size && HoldsFolder(directory, folder);
    FreeBlock(folder);
    return holds;
}

// A profile: the folder itself and the shell's folders inside it.
bool HoldsProfile(const PathForms& directory, const wchar_t* profile) {
    if (HoldsFolder(directory, profile))
        return true;
    bool holds = false;
    for (const wchar_t* inside : kProfileFolders) {
        WidePath folder = {};
        AppendToPath(&folder, profile, lstrlenW(profile));
        AppendToPath(&folder, L"\\", 1);
        AppendToPath(&folder, inside, lstrlenW(inside));
        holds = HoldsFolder(directory, folder.text);
        ReleasePath(&folder);
        if (holds)
            break;
    }
    return holds;
}

// A string value of the key (or of its subkey), environment strings
// expanded, appended; false when it has none.
bool ReadPath(HKEY key, const wchar_t* subkey, const wchar_t* value, WidePath* path) {
    DWORD bytes = 0;
    if (RegGetValueW(key, subkey, value, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS || bytes < 4)
        return false;
    wchar_t* text = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(bytes)));
    bool read = RegGetValueW(key, subkey, value, RRF_RT_REG_SZ, nullptr, text, &bytes) == ERROR_SUCCESS && text[0];
    if (read)
        AppendToPath(path, text, lstrlenW(text));
    FreeBlock(text);
    return read;
}

bool HoldsProfileAt(const PathForms& directory, HKEY list, const wchar_t* subkey, const wchar_t* value,
                    const wchar_t* below) {
    WidePath profile = {};
    bool holds = false;
    if (ReadPath(list, subkey, value, &profile)) {
        if (below)
            AppendToPath(&profile, below, lstrlenW(below));
        holds = HoldsProfile(directory, profile.text);
    }
    ReleasePath(&profile);
    return holds;
}

// Every profile that the system lists, whoever runs this (a deployment
// tool runs it as the system itself), and the Default profile from which
// new users' profiles are made.
bool HoldsListedProfile(const PathForms& directory) {
    HKEY list;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfileList, 0, KEY_READ, &list) != ERROR_SUCCESS)
        return false;
    bool holds = false;
    wchar_t name[256];
    for (DWORD index = 0; !holds; index++) {
        DWORD nameLength = 256;
        LONG read = RegEnumKeyExW(list, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (read == ERROR_NO_MORE_ITEMS)
            break;
        if (read == ERROR_SUCCESS)
            holds = HoldsProfileAt(directory, list, name, L"ProfileImagePath", nullptr);
    }
    holds = holds || HoldsProfileAt(directory, list, nullptr, L"Default", nullptr) ||
            HoldsProfileAt(directory, list, nullptr, L"ProfilesDirectory", L"\\Default");
    RegCloseKey(list);
    return holds;
}

bool IsShared(const PathForms& forms) {
    if (IsRoot(forms.given) || IsRoot(forms.resolved))
        return true;
    for (const KNOWNFOLDERID* id : kSharedFolders)
        if (HoldsKnownFolder(forms, id))
            return true;
    for (const wchar_t* variable : kSharedFolderVariables)
        if (HoldsFolderOfVariable(forms, variable))
            return true;
    return (TemporaryFolder.length > 0 && HoldsFolder(forms, TemporaryFolder.text)) || HoldsListedProfile(forms);
}

}  // namespace

bool HoldsFolder(const wchar_t* directory, const wchar_t* folder) {
    PathForms forms = {};
    MakeForms(directory, &forms);
    bool holds = forms.given.length > 0 && HoldsFolder(forms, folder);
    ReleaseForms(&forms);
    return holds;
}

bool IsSharedFolder(const wchar_t* given, const wchar_t* resolved) {
    PathForms forms = {};
    AppendPlain(given, lstrlenW(given), &forms.given);
    AppendPlain(resolved, lstrlenW(resolved), &forms.resolved);
    bool shared = IsShared(forms);
    ReleaseForms(&forms);
    return shared;
}
