#include "uninstaller/shared_folders.h"
#include "frame/core/frame.h"
#include "frame/core/wide_path.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace {

// Long enough for any path this program can be started from, and for the
// shell's folders; a longer resolved name is not used.
const int kPathLength = 1024;

struct Path {
    wchar_t text[kPathLength];
};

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

// Without its trailing backslashes: "C:\" becomes "C:".
void TrimSeparators(Path* path) {
    path->text[LengthWithoutTrailingSeparators(path->text, lstrlenW(path->text), 0)] = 0;
}

bool Copy(const wchar_t* text, Path* path) {
    if (lstrlenW(text) >= kPathLength)
        return false;
    lstrcpyW(path->text, text);
    TrimSeparators(path);
    return true;
}

// The name the file system keeps for an existing path: long names, and
// links followed to their target. False where the system cannot tell.
bool ResolvedName(const Path& path, Path* resolved) {
    Path name;
    DWORD length = GetLongPathNameW(path.text, name.text, kPathLength);
    if (length == 0 || length >= kPathLength)
        lstrcpyW(name.text, path.text);
    // A bare "C:" names the drive's current directory.
    if (IsBareDrive(name.text))
        lstrcatW(name.text, L"\\");
    HANDLE handle = CreateFileW(name.text, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        Path final;
        length = GetFinalPathNameByHandleW(handle, final.text, kPathLength, FILE_NAME_NORMALIZED);
        CloseHandle(handle);
        if (length > 0 && length < kPathLength) {
            const wchar_t* text = final.text;
            if (CompareStringOrdinal(text, 8, L"\\\\?\\UNC\\", 8, FALSE) == CSTR_EQUAL) {
                Path share = {L"\\\\"};
                lstrcatW(share.text, text + 8);
                return Copy(share.text, resolved);
            }
            if (CompareStringOrdinal(text, 4, L"\\\\?\\", 4, FALSE) == CSTR_EQUAL)
                text += 4;
            return Copy(text, resolved);
        }
    }
    return Copy(name.text, resolved);
}

// A path in two forms: as given, and as the file system names it.
struct PathForms {
    Path given;
    Path resolved;
};

bool MakeForms(const wchar_t* text, PathForms* forms) {
    if (!Copy(text, &forms->given))
        return false;
    if (!ResolvedName(forms->given, &forms->resolved))
        forms->resolved = forms->given;
    return true;
}

bool MakeForms(const char* text, PathForms* forms) {
    WidePath wide = {};
    AppendAnsiToPath(&wide, text);
    bool made = wide.length > 0 && MakeForms(wide.text, forms);
    ReleasePath(&wide);
    return made;
}

// Whole components: C:\Program Files does not hold C:\Program Files Extra.
bool Holds(const Path& outer, const Path& inner) {
    int length = lstrlenW(outer.text);
    if (length == 0 || lstrlenW(inner.text) < length)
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
bool IsRoot(const Path& path) {
    const wchar_t* text = path.text;
    if (!text[0] || IsBareDrive(text))
        return true;
    if (text[0] != L'\\' || text[1] != L'\\')
        return false;
    int separators = 0;
    for (const wchar_t* p = text + 2; *p; p++)
        separators += *p == L'\\';
    return separators <= 1;
}

bool HoldsFolder(const PathForms& directory, const wchar_t* folder) {
    PathForms forms;
    return MakeForms(folder, &forms) && forms.given.text[0] && Holds(directory, forms);
}

bool HoldsKnownFolder(const PathForms& directory, const KNOWNFOLDERID* id) {
    PWSTR folder = nullptr;
    HRESULT found = SHGetKnownFolderPath(*id, 0, nullptr, &folder);
    bool holds = SUCCEEDED(found) && folder && HoldsFolder(directory, folder);
    CoTaskMemFree(folder);
    return holds;
}

bool HoldsFolderOfVariable(const PathForms& directory, const wchar_t* variable) {
    Path folder;
    DWORD length = GetEnvironmentVariableW(variable, folder.text, kPathLength);
    return length > 0 && length < kPathLength && HoldsFolder(directory, folder.text);
}

bool HoldsTemporaryFolder(const PathForms& directory) {
    Path folder;
    DWORD length = GetTempPathW(kPathLength, folder.text);
    return length > 0 && length < kPathLength && HoldsFolder(directory, folder.text);
}

// A profile: the folder itself and the shell's folders inside it.
bool HoldsProfile(const PathForms& directory, const Path& profile) {
    if (HoldsFolder(directory, profile.text))
        return true;
    for (const wchar_t* inside : kProfileFolders) {
        Path folder = profile;
        if (lstrlenW(folder.text) + 1 + lstrlenW(inside) >= kPathLength)
            continue;
        lstrcatW(folder.text, L"\\");
        lstrcatW(folder.text, inside);
        if (HoldsFolder(directory, folder.text))
            return true;
    }
    return false;
}

// A string value of the key (or of its subkey), environment strings
// expanded; false when it has none.
bool ReadPath(HKEY key, const wchar_t* subkey, const wchar_t* value, Path* path) {
    DWORD bytes = sizeof path->text;
    return RegGetValueW(key, subkey, value, RRF_RT_REG_SZ, nullptr, path->text, &bytes) == ERROR_SUCCESS &&
           path->text[0];
}

// Every profile that the system lists, whoever runs this (a deployment
// tool runs it as the system itself), and the Default profile from which
// new users' profiles are made.
bool HoldsListedProfile(const PathForms& directory) {
    HKEY list;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfileList, 0, KEY_READ, &list) != ERROR_SUCCESS)
        return false;
    bool holds = false;
    Path profile;
    wchar_t name[256];
    for (DWORD index = 0; !holds; index++) {
        DWORD nameLength = 256;
        LONG read = RegEnumKeyExW(list, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (read == ERROR_NO_MORE_ITEMS)
            break;
        if (read == ERROR_SUCCESS && ReadPath(list, name, L"ProfileImagePath", &profile))
            holds = HoldsProfile(directory, profile);
    }
    if (!holds && ReadPath(list, nullptr, L"Default", &profile))
        holds = HoldsProfile(directory, profile);
    if (!holds && ReadPath(list, nullptr, L"ProfilesDirectory", &profile) &&
        lstrlenW(profile.text) + 8 < kPathLength) {
        lstrcatW(profile.text, L"\\Default");
        holds = HoldsProfile(directory, profile);
    }
    RegCloseKey(list);
    return holds;
}

}  // namespace

bool HoldsFolder(const char* directory, const wchar_t* folder) {
    PathForms forms;
    return MakeForms(directory, &forms) && HoldsFolder(forms, folder);
}

bool IsSharedFolder(const char* directory) {
    PathForms forms;
    // A directory that cannot even be named is not one to empty.
    if (!MakeForms(directory, &forms) || IsRoot(forms.given) || IsRoot(forms.resolved))
        return true;
    for (const KNOWNFOLDERID* id : kSharedFolders)
        if (HoldsKnownFolder(forms, id))
            return true;
    for (const wchar_t* variable : kSharedFolderVariables)
        if (HoldsFolderOfVariable(forms, variable))
            return true;
    return HoldsTemporaryFolder(forms) || HoldsListedProfile(forms);
}
