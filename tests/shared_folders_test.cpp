// Which install directories the uninstaller refuses: the comparison of a
// directory with a shared folder, on real folders, and the machine's own
// shared folders.
#include "frame/core/folder_entries.h"
#include "frame/core/system.h"
#include "tests/harness/test_files.h"
#include "uninstaller/globals.h"
#include "uninstaller/shared_folders.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

namespace {

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

// Refused or not, as the uninstaller asks: the folder as given, and as its
// handle names it where it exists.
bool Shared(const std::string& directory) {
    if (TemporaryFolder.length == 0)
        TemporaryFolderPath(&TemporaryFolder);
    std::wstring given = Wide(directory);
    WidePath resolved = {};
    HANDLE folder = CreateFileW(given.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder != INVALID_HANDLE_VALUE) {
        AppendFinalPath(folder, &resolved);
        CloseHandle(folder);
    }
    bool shared = IsSharedFolder(given.c_str(), resolved.length ? resolved.text : given.c_str());
    ReleasePath(&resolved);
    return shared;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return text;
}

std::string ShortName(const std::string& path) {
    char name[MAX_PATH] = {};
    DWORD length = GetShortPathNameA(path.c_str(), name, MAX_PATH);
    return length > 0 && length < MAX_PATH ? name : "";
}

// 淺 ends in the byte of a backslash; 丂 and 乛 differ only in the letter
// case of their second bytes.
const char* const kBackslashCode = "淺";
const char* const kLowerTrail = "\x81\x61";
const char* const kUpperTrail = "\x81\x41";

TEST(HoldsFolder, ComparesWholeComponentsWithoutRegardToLetterCase) {
    TempDirectory base("shared");
    for (const char* folder : {"Program Files", "Program Files Extra", "Program Files\\柚光视听", "淺", "淺\\Data"})
        ASSERT_TRUE(CreateDirectoryA((base / folder).c_str(), nullptr)) << folder;
    ASSERT_TRUE(CreateDirectoryA((base / kLowerTrail).c_str(), nullptr));
    std::string shortName = ShortName(base / "Program Files");
    ASSERT_NE(shortName, "");
    ASSERT_NE(shortName, base / "Program Files");

    struct Case {
        std::string directory, folder;
        bool holds;
    } cases[] = {
        {base / "Program Files", base / "Program Files", true},
        {Upper(base / "Program Files") + "\\", base / "program files", true},
        {base / "Program Files", base / "Program Files\\", true},
        {shortName, base / "Program Files", true},
        {base / "Program Files", shortName, true},
        {base.path, base / "Program Files", true},
        {base.path + "\\", base / "Program Files", true},
        {base / "Program Files Extra", base / "Program Files", false},
        {base / "Program Files", base / "Program Files Extra", false},
        {base / "Program Files\\柚光视听", base / "Program Files", false},
        {base / kBackslashCode, base / kBackslashCode, true},
        {base / kBackslashCode + "\\", base / kBackslashCode, true},
        {base / kBackslashCode, base / "淺\\Data", true},
        {base / "淺\\Data", base / kBackslashCode, false},
        {base / kLowerTrail, base / kUpperTrail, false},
        {base / kUpperTrail, base / kLowerTrail, false},
        // Absent: the system gives no real name that would make the case
        // agree.
        {Upper(base / "absent"), base / "absent\\inner", true},
        {base / "absent", Upper(base / "absent"), true},
        {Upper(base / "absent\\inner"), base / "absent", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoldsFolder(Wide(c.directory).c_str(), Wide(c.folder).c_str()), c.holds)
            << c.directory << " holds " << c.folder;
}

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string found;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        char ansi[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, path, -1, ansi, MAX_PATH, nullptr, nullptr);
        found = ansi;
    }
    CoTaskMemFree(path);
    return found;
}

// The same folder through the share of its drive that the directory-link
// fixture maps: \\localhost\c$\..., or \\?\UNC\localhost\c$\... literally.
std::string OnTheShare(const std::string& path, bool literal = false) {
    return (literal ? "\\\\?\\UNC\\" : "\\\\") + std::string("localhost\\c$") + path.substr(2);
}

TEST(IsSharedFolder, IsTheMachinesSharedFoldersAndWhatHoldsThemButNothingInside) {
    std::string profile = ShellFolder(CSIDL_PROFILE);
    ASSERT_NE(profile, "");
    TempDirectory inTemp("product");
    struct Case {
        std::string directory;
        bool shared;
    } cases[] = {
        {"C:\\", true},
        {"C:", true},
        {"\\\\server\\share\\", true},
        {profile.substr(0, profile.rfind('\\')) + "\\", true},
        {profile + "\\", true},
        {ShellFolder(CSIDL_WINDOWS) + "\\", true},
        {ShellFolder(CSIDL_SYSTEM) + "\\", true},
        {ShellFolder(CSIDL_PROGRAM_FILES) + "\\", true},
        {ShellFolder(CSIDL_PROGRAM_FILES_COMMON) + "\\", true},
        {ShellFolder(CSIDL_COMMON_APPDATA) + "\\", true},
        {ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\", true},
        {ShellFolder(CSIDL_PERSONAL) + "\\", true},
        {ShellFolder(CSIDL_APPDATA) + "\\", true},
        {ShellFolder(CSIDL_LOCAL_APPDATA) + "\\", true},
        {ShellFolder(CSIDL_STARTUP) + "\\", true},
        {ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\", true},
        {ShellFolder(CSIDL_FAVORITES) + "\\", true},
        {ShellFolder(CSIDL_FONTS) + "\\", true},
        {KnownFolder(FOLDERID_LocalAppDataLow) + "\\", true},
        {KnownFolder(FOLDERID_SavedGames) + "\\", true},
        {KnownFolder(FOLDERID_Links) + "\\", true},
        {KnownFolder(FOLDERID_Contacts) + "\\", true},
        {KnownFolder(FOLDERID_SavedSearches) + "\\", true},
        {profile + "\\AppData\\", true},
        {OnTheShare(profile) + "\\", true},
        {OnTheShare(ShellFolder(CSIDL_PERSONAL), true) + "\\", true},
        {OnTheShare(ShellFolder(CSIDL_PERSONAL)) + "\\Games\\YouGuang\\", false},
        {ShellFolder(CSIDL_FAVORITES) + "\\YouGuang\\", false},
        {inTemp.path.substr(0, inTemp.path.rfind('\\')) + "\\", true},
        {ShellFolder(CSIDL_PROGRAM_FILES) + "\\柚光视听\\", false},
        {ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\柚光视听\\", false},
        {ShellFolder(CSIDL_PERSONAL) + "\\Games\\YouGuang\\", false},
        {inTemp.path + "\\", false},
        {"C:\\YouGuang\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shared(c.directory), c.shared) << c.directory;
}

// Another user's profile counts once the system lists it, as the folder
// itself and as the shell's folders inside it, whoever runs the uninstall;
// the Default profile, from which new users' are made, always.
TEST(IsSharedFolder, IsEveryListedProfileAndTheDefaultProfile) {
    std::string profiles = ShellFolder(CSIDL_PROFILE);
    profiles = profiles.substr(0, profiles.rfind('\\'));
    std::string bob = profiles + "\\bob";
    std::string entry = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList\\S-1-5-21-0-0-0-1001";
    ASSERT_FALSE(Shared(bob + "\\")) << "not listed yet";
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, entry.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    std::string written = "%SystemDrive%" + bob.substr(2);
    RegSetValueExA(key, "ProfileImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(written.c_str()),
                   static_cast<DWORD>(written.size() + 1));
    RegCloseKey(key);
    struct Case {
        std::string directory;
        bool shared;
    } cases[] = {
        {bob + "\\", true},
        {bob + "\\Documents\\", true},
        {bob + "\\Desktop\\", true},
        {bob + "\\AppData\\LocalLow\\", true},
        {bob + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\", true},
        {bob + "\\Saved Games\\", true},
        {bob + "\\Documents\\YouGuang\\", false},
        {bob + "\\Tools\\", false},
        {profiles + "\\Default\\", true},
        {profiles + "\\Default\\Documents\\", true},
        {profiles + "\\Default\\Documents\\YouGuang\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shared(c.directory), c.shared) << c.directory;
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, entry.c_str());
}

}  // namespace
