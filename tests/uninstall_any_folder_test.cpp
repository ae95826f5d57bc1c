// The uninstall from any folder the system allows: names that the ANSI code
// page cannot hold (the product's own on a Western or a Japanese system, a
// Korean name on a Chinese one, a user's name), and paths longer than an
// ANSI path. Each installation goes, unattended and from the window, each
// DLL unregistered by its exact path, and nothing beside it changes. Each
// ctest entry runs the cases of its system's code page.
#include "frame/core/system.h"
#include "tests/harness/child_process.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_at.h"
#include "tests/harness/product_in_folder.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    return WideTo(CP_UTF8, text);
}

std::wstring SystemDirectory() {
    wchar_t directory[MAX_PATH] = {};
    GetSystemDirectoryW(directory, MAX_PATH);
    return directory;
}

// 153 characters that are 283 bytes in GBK: the old ANSI path cut it at 259
// bytes, a folder above the program's, which holds an npygplug.dll.
std::wstring LongGbkFolder() {
    std::wstring folder = L"C:\\YgLongPath\\";
    folder.append(60, L'\x957F');  // 长
    folder += L"\\";
    folder.append(70, L'\x89C6');  // 视
    folder += L"-Player1";
    return folder;
}

// Longer than MAX_PATH.
std::wstring DeepFolder() {
    std::wstring folder = L"C:\\YgDeepPath";
    for (int i = 0; i < 20; i++)
        folder += L"\\\x67DA\x5149\x89C6\x542C folder " + std::to_wstring(i);  // 柚光视听
    return folder;
}

struct FolderCase {
    const char* name;
    UINT codePage;
    std::wstring folder;
};

std::vector<FolderCase> Cases() {
    return {
        {"ProductsNameOnAWesternSystem", 1252, L"C:\\Program Files\\\x67DA\x5149\x89C6\x542C"},
        {"ProductsNameOnAJapaneseSystem", 932, L"C:\\Program Files\\\x67DA\x5149\x89C6\x542C"},
        {"KoreanNameOnAChineseSystem", 936, L"C:\\Program Files\\\xC720\xAD11 \xD50C\xB808\xC774\xC5B4"},
        {"RightBelowADrivesRoot", 936, L"C:\\\x67DA\x5149\x89C6\x542C"},
        {"LongerThanAnAnsiPath", 936, LongGbkFolder()},
        {"LongerThanMaxPath", 936, DeepFolder()},
    };
}

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

// Unattended with a log, or clicked in the window.
Unattended RunShown(const ProductAt& product) {
    Unattended run;
    RunningUninstaller uninstaller(product.Uninstaller(), product.Environment());
    if (!uninstaller.Shown())
        return run;
    run.id = uninstaller.Id();
    uninstaller.Click(UninstallerControl::kConfirm);
    run.exitCode = uninstaller.WaitForExit(60000);
    run.boxes = uninstaller.boxes;
    return run;
}

void ExpectRemovedExactly(const ProductAt& product, const Unattended& run) {
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_FALSE(product.Exists()) << Utf8(product.Folder());
    EXPECT_TRUE(product.OthersKept());
    const std::string folder = Utf8(product.Folder());
    std::vector<std::string> expected = {
        "regsvr32 /s /u \"" + folder + "\\\\npygplug.dll\"", Utf8(SystemDirectory()),
        "regsvr32 /s /u \"" + folder + "\\\\ygctl.dll\"",    Utf8(SystemDirectory()),
    };
    EXPECT_EQ(product.UnregisterRecords(), expected);
}

class AnyFolder : public testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        if (GetACP() != GetParam().codePage)
            GTEST_SKIP() << "a case of code page " << GetParam().codePage;
    }
};

TEST_P(AnyFolder, UnattendedItRemovesTheFolderAndLogsItsName) {
    ProductAt product(GetParam().folder);
    ASSERT_EQ(product.Problem(), "");
    TempDirectory logFolder("log");
    std::wstring log = WideFrom(CP_ACP, logFolder / "u.log");
    Child child = StartWideChild(L"\"" + product.Uninstaller() + L"\" /S /LOG=\"" + log + L"\"", "",
                                 product.Environment());
    if (!child.process && GetParam().folder.size() >= MAX_PATH)
        GTEST_SKIP() << "the system starts no program from a path of " << GetParam().folder.size()
                     << " characters (error " << GetLastError() << ")";
    ASSERT_TRUE(child.process);
    Unattended run;
    run.exitCode = WaitChildAnsweringBoxes(child, 60000, &run.boxes);
    CloseChild(child);
    ExpectRemovedExactly(product, run);
    std::string written = ReadWholeFile(WideTo(CP_ACP, log));
    EXPECT_NE(written.find("install directory: " + Utf8(GetParam().folder) + "\\\r\n"), std::string::npos)
        << written;
    EXPECT_NE(written.find("install directory removed: " + Utf8(GetParam().folder) + "\\\r\n"), std::string::npos)
        << written;
}

TEST_P(AnyFolder, ClickedItRemovesTheFolder) {
    ProductAt product(GetParam().folder);
    ASSERT_EQ(product.Problem(), "");
    Unattended run = RunShown(product);
    if (run.id == 0 && GetParam().folder.size() >= MAX_PATH)
        GTEST_SKIP() << "the system starts no program from a path of " << GetParam().folder.size() << " characters";
    ASSERT_NE(run.id, 0u) << "no window";
    ExpectRemovedExactly(product, run);
}

INSTANTIATE_TEST_SUITE_P(Folders, AnyFolder, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

// The case whose parent holds the marker: 153 characters, 283 bytes.
TEST(AnyFolderCases, TheLongPathIsLongerThanAnAnsiPathInGbk) {
    std::wstring folder = LongGbkFolder();
    EXPECT_EQ(folder.size(), 153u);
    EXPECT_EQ(WideCharToMultiByte(936, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr) - 1, 283);
    EXPECT_GT(DeepFolder().size(), static_cast<size_t>(MAX_PATH));
}

// The marker beside an installation whose path the old ANSI read cut:
// the cut path named this folder, which is not the program's.
TEST(AnyFolderAbove, TheFolderAboveALongPathKeepsItsFiles) {
    if (GetACP() != 936)
        GTEST_SKIP() << "a case of code page 936";
    std::wstring folder = LongGbkFolder();
    ProductAt product(folder);
    ASSERT_EQ(product.Problem(), "");
    std::wstring above = folder.substr(0, folder.rfind(L'\\'));
    std::wstring marker = above + L"\\npygplug.dll";
    HANDLE made = CreateFileW((L"\\\\?\\" + marker).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    CloseHandle(made);
    Unattended run = RunUnattended(product.Uninstaller(), product.Environment());
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(product.Exists());
    EXPECT_NE(GetFileAttributesW((L"\\\\?\\" + marker).c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW((L"\\\\?\\" + marker).c_str());
}

// The user's shell folders, named for a while as those of a user whose
// name the code page cannot hold; restored as they were.
class ShellFoldersOf {
public:
    explicit ShellFoldersOf(const std::wstring& profile) {
        const std::pair<const wchar_t*, const wchar_t*> kFolders[] = {
            {L"Programs", L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
            {L"Start Menu", L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
            {L"Desktop", L"\\Desktop"},
            {L"Personal", L"\\Documents"},
            {L"AppData", L"\\AppData\\Roaming"},
            {L"Local AppData", L"\\AppData\\Local"},
        };
        RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ | KEY_WRITE, &key);
        for (const auto& [name, below] : kFolders) {
            wchar_t old[MAX_PATH] = {};
            DWORD bytes = sizeof old;
            DWORD type = REG_EXPAND_SZ;
            bool had = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(old), &bytes) == 0;
            saved.push_back({name, had ? old : L"", type});
            std::wstring folder = profile + below;
            SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
            RegSetValueExW(key, name, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
        }
    }
    ~ShellFoldersOf() {
        for (const Saved& value : saved) {
            if (value.old.empty())
                RegDeleteValueW(key, value.name.c_str());
            else
                RegSetValueExW(key, value.name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.old.c_str()),
                               static_cast<DWORD>((value.old.size() + 1) * sizeof(wchar_t)));
        }
        RegCloseKey(key);
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    struct Saved {
        std::wstring name, old;
        DWORD type;
    };
    HKEY key = nullptr;
    std::vector<Saved> saved;
};

bool MakeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A per-user installation of a user whose name the code page cannot hold,
// as a Chinese speaker's on an English system: it goes, with the product's
// start-menu folder and desktop shortcut of that user's; the user's
// documents and other programs' items stay.
TEST(AnyFolderOfAUser, ItsProfilesItemsGoWithIt) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "a case of code page 1252";
    ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
    const std::wstring profile = L"C:\\users\\\x738B\x4F1F";  // 王伟
    ShellFoldersOf user(profile);
    const std::wstring programs = profile + L"\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
    const std::wstring desktop = profile + L"\\Desktop";
    const std::wstring documents = profile + L"\\Documents\\letter.txt";
    CreateDirectoryW((programs + L"\\YgNeighbour").c_str(), nullptr);
    ASSERT_TRUE(MakeFile(programs + L"\\YgNeighbour\\YgNeighbour.lnk"));
    ASSERT_TRUE(MakeFile(desktop + L"\\YgNeighbour.lnk"));
    ASSERT_TRUE(MakeFile(documents));

    for (bool unattended : {true, false}) {
        ProductAt product(profile + L"\\AppData\\Local\\Programs\\Youguang Player");
        ASSERT_EQ(product.Problem(), "");
        CreateDirectoryW((programs + L"\\YouGuang Player").c_str(), nullptr);
        ASSERT_TRUE(MakeFile(programs + L"\\YouGuang Player\\YouGuang Player.lnk"));
        ASSERT_TRUE(MakeFile(desktop + L"\\YouGuang Player.lnk"));
        Unattended run = unattended ? RunUnattended(product.Uninstaller(), product.Environment()) : RunShown(product);
        SCOPED_TRACE(unattended ? "unattended" : "clicked");
        ExpectRemovedExactly(product, run);
        EXPECT_FALSE(Exists(programs + L"\\YouGuang Player"));
        EXPECT_FALSE(Exists(desktop + L"\\YouGuang Player.lnk"));
        EXPECT_TRUE(Exists(programs + L"\\YgNeighbour\\YgNeighbour.lnk"));
        EXPECT_TRUE(Exists(desktop + L"\\YgNeighbour.lnk"));
        EXPECT_TRUE(Exists(documents));
    }
    RemoveDirectoryTree(profile.c_str());
}

// What a machine-wide installation puts in the all users' folders goes as
// the user's own items do; other names there stay.
TEST(AnyFolderOfAllUsers, TheCommonItemsGoToo) {
    if (GetACP() != 936)
        GTEST_SKIP() << "a case of code page 936";
    wchar_t programs[MAX_PATH] = {}, desktop[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, programs, CSIDL_COMMON_PROGRAMS, TRUE));
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_COMMON_DESKTOPDIRECTORY, TRUE));
    const std::wstring product = L"\x67DA\x5149\x89C6\x542C";  // 柚光视听
    for (const std::wstring& name : {product, std::wstring(L"YgNeighbour")}) {
        CreateDirectoryW((std::wstring(programs) + L"\\" + name).c_str(), nullptr);
        ASSERT_TRUE(MakeFile(std::wstring(programs) + L"\\" + name + L"\\" + name + L".lnk"));
        ASSERT_TRUE(MakeFile(std::wstring(desktop) + L"\\" + name + L".lnk"));
    }
    ProductAt installation(L"C:\\Program Files\\" + product);
    ASSERT_EQ(installation.Problem(), "");
    Unattended run = RunUnattended(installation.Uninstaller(), installation.Environment());
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(Exists(std::wstring(programs) + L"\\" + product));
    EXPECT_FALSE(Exists(std::wstring(desktop) + L"\\" + product + L".lnk"));
    EXPECT_TRUE(Exists(std::wstring(programs) + L"\\YgNeighbour\\YgNeighbour.lnk"));
    EXPECT_TRUE(Exists(std::wstring(desktop) + L"\\YgNeighbour.lnk"));
    RemoveDirectoryTree((std::wstring(programs) + L"\\YgNeighbour").c_str());
    DeleteFileW((std::wstring(desktop) + L"\\YgNeighbour.lnk").c_str());
}

}  // namespace
