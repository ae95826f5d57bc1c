// The uninstall touches its own folder and nothing else, whatever the names
// in it, the length of its path and the caller's environment, and it is
// done when the program ends. Run in the prefix without a Z: drive, as
// shared_folder_safety_test.cpp is; the look-alike names on each code page
// whose best-fit table makes separators of them (ctest entries per locale).
#include "tests/harness/file_tree.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_in_folder.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"
#include "tests/harness/tree_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeWide(const std::wstring& path, bool directory) {
    ASSERT_TRUE(MakeExactEntry(path, directory)) << WideTo(CP_UTF8, path);
}

std::wstring Wide(const std::string& text) {
    return WideFrom(CP_ACP, text);
}

// What would turn into a separator in one ANSI code page or another, by
// its best-fit table: ＼ and ∖ into \ on 1252, ／, ∕ and ⁄ into / there,
// ¥ into \ on 932, ₩ on 949.
const wchar_t kLookAlikes[] = L"\xFF3C\x2216\xFF0F\x2215\x2044\x00A5\x20A9";

// From C:\yg-names\YouGuang, three levels up and down into C:\yg-victim:
// each look-alike name of the installation would lead there, as a folder
// (x＼..＼..＼..＼yg-victim) and as a file (..＼..＼..＼yg-victim＼keep.txt).
const char kInstallation[] = "C:\\yg-names\\YouGuang";
const char kVictim[] = "C:\\yg-victim";

std::wstring Joined(const std::vector<std::wstring>& parts, wchar_t separator) {
    std::wstring joined;
    for (const std::wstring& part : parts)
        joined += (joined.empty() ? L"" : std::wstring(1, separator)) + part;
    return joined;
}

// Folders and files named with look-alike separators and "..", and names
// of a script that the system's code page may not hold (Korean on a
// Chinese system): each locale's run removes the installation whole and
// nothing outside it.
TEST(LookAlikeNames, UnattendedItRemovesTheInstallationWholeAndNothingOutside) {
    std::wstring installation = Wide(kInstallation);
    CreateDirectoryA("C:\\yg-names", nullptr);
    PlaceProduct(kInstallation);
    WriteWholeFile("C:\\yg-names\\keep-me.txt", "beside the installation");
    CreateDirectoryA(kVictim, nullptr);
    CreateDirectoryA((std::string(kVictim) + "\\deep").c_str(), nullptr);
    WriteWholeFile(std::string(kVictim) + "\\keep.txt", "a victim's file");
    WriteWholeFile(std::string(kVictim) + "\\deep\\keep.txt", "a victim's file");
    for (wchar_t separator : std::wstring(kLookAlikes)) {
        std::wstring folder = installation + L"\\" + Joined({L"x", L"..", L"..", L"..", L"yg-victim"}, separator);
        MakeWide(folder, true);
        MakeWide(folder + L"\\inner.dat", false);
        MakeWide(installation + L"\\" + Joined({L"..", L"..", L"..", L"yg-victim", L"keep.txt"}, separator), false);
    }
    const std::wstring korean = L"\xD55C\xAD6D\xC5B4";  // 한국어
    MakeWide(installation + L"\\" + korean + L".txt", false);
    MakeWide(installation + L"\\" + korean, true);
    MakeWide(installation + L"\\" + korean + L"\\" + korean + L".dat", false);
    TreeSnapshot victim = SnapshotTree(kVictim);
    std::string beside = ReadWholeFile("C:\\yg-names\\keep-me.txt");

    Unattended run = RunUnattended(installation + L"\\uninstaller.exe");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(Exists(installation));
    EXPECT_EQ(TreeChanges(victim, SnapshotTree(kVictim)), "");
    EXPECT_EQ(ReadWholeFile("C:\\yg-names\\keep-me.txt"), beside);

    RemoveTree(kVictim);
    RemoveTree("C:\\yg-names");
}

// A program path that an ANSI path would cut, or that the code page cannot
// hold, in a folder whose parent holds an installation's marker and the
// user's files, and beside it, for a letter that the code page writes as a
// look-alike, the folder of that look-alike name with its own files: the
// folder goes, unattended and from the window, and nothing else changes.
struct ExactPath {
    const char* name;
    std::wstring parent;
    std::wstring folder;
    std::wstring lookAlike;  // a folder of the name the folder's would read as; empty for none
};

// 130 characters of 2 bytes each, in a folder and the folder above it:
// the path reaches past the 259 bytes of an ANSI path inside the folder's
// own name, so that cut, it would name the parent. (No name is longer than
// 255 bytes in UTF-8, as Linux keeps names under Wine.)
void PrintTo(const ExactPath& path, std::ostream* out) {
    *out << path.name;
}

const ExactPath kExactPaths[] = {
    {"TooLongForAnAnsiPath", L"C:\\yg-long\\" + std::wstring(60, L'\x67DA'), std::wstring(70, L'\x67DA'), L""},
    {"OutsideTheCodePage", L"C:\\yg-outside", L"\x67DA\x5149 \x0151", L""},  // 柚光 ő
};

class ExactProgramPath : public testing::TestWithParam<ExactPath> {
protected:
    void SetUp() override {
        parent = GetParam().parent;
        folder = parent + L"\\" + GetParam().folder;
        program = folder + L"\\uninstaller.exe";
        std::string ansiParent = WideTo(CP_ACP, parent);
        CreateDirectoryW(parent.substr(0, parent.rfind(L'\\')).c_str(), nullptr);
        PlaceProduct(ansiParent);
        PlaceCanaries(ansiParent);
        if (!GetParam().lookAlike.empty()) {
            MakeWide(parent + L"\\" + GetParam().lookAlike, true);
            MakeWide(parent + L"\\" + GetParam().lookAlike + L"\\keep.txt", false);
        }
        before = SnapshotTree(ansiParent);
        MakeWide(folder, true);
        ASSERT_TRUE(CopyFileW(Wide(TestProgramDirectory() + "\\uninstaller.exe").c_str(), program.c_str(), FALSE));
        MakeWide(folder + L"\\npygplug.dll", false);
        MakeWide(folder + L"\\readme.txt", false);
    }
    void TearDown() override {
        DeleteFileW(program.c_str());
        DeleteFileW((folder + L"\\npygplug.dll").c_str());
        DeleteFileW((folder + L"\\readme.txt").c_str());
        RemoveDirectoryW(folder.c_str());
        RemoveTree(WideTo(CP_ACP, parent));
        RemoveDirectoryW(parent.substr(0, parent.rfind(L'\\')).c_str());
    }
    // The folder is gone; all else is as it was before the folder was made.
    void ExpectOnlyTheFolderGone() {
        EXPECT_FALSE(Exists(folder));
        EXPECT_EQ(TreeChanges(before, SnapshotTree(WideTo(CP_ACP, parent))), "");
    }

    std::wstring parent, folder, program;
    TreeSnapshot before;
};

TEST_P(ExactProgramPath, UnattendedItRemovesItsFolderAlone) {
    if (GetParam().folder.size() > 50) {
        ASSERT_GT(WideTo(CP_ACP, program).size(), static_cast<size_t>(MAX_PATH - 1));
    }
    Unattended run = RunUnattended(program);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.windowSeen);
    ExpectOnlyTheFolderGone();
}

TEST_P(ExactProgramPath, ClickedItRemovesItsFolderAlone) {
    RunningUninstaller uninstaller(program, {});
    ASSERT_TRUE(uninstaller.Shown());
    uninstaller.Click(UninstallerControl::kConfirm);
    EXPECT_EQ(uninstaller.WaitForExit(60000), 0u);
    EXPECT_TRUE(uninstaller.boxes.empty());
    ExpectOnlyTheFolderGone();
}

INSTANTIATE_TEST_SUITE_P(Paths, ExactProgramPath, testing::ValuesIn(kExactPaths),
                         [](const testing::TestParamInfo<ExactPath>& info) { return info.param.name; });

// A letter that code page 1252 lacks but its best-fit table writes as a
// look-alike (ő as o), beside the folder of the look-alike name.
INSTANTIATE_TEST_SUITE_P(BestFit, ExactProgramPath,
                         testing::Values(ExactPath{"BestFitLetter", L"C:\\yg-best-fit", L"YouGuang \x0151",
                                                   L"YouGuang o"}),
                         [](const testing::TestParamInfo<ExactPath>& info) { return info.param.name; });

// The files that are to go at the next restart, but for those before.
std::vector<std::string> NewlyDeletedAtRestart(const std::vector<std::string>& before) {
    std::vector<std::string> added;
    for (const std::string& file : FilesDeletedAtRestart()) {
        if (std::find(before.begin(), before.end(), file) == before.end())
            added.push_back(file);
    }
    return added;
}

// When /S returns the folder is gone, and nothing that outlives the
// program touches what is made there next: a deployment script that
// installs the product anew into the same folder keeps it. Nothing is
// found through PATH either, though a planted ping.bat comes first on it
// and PATHEXT makes a batch file the first choice: all that is left is the
// program's own file in the temporary folder, for the next restart.
TEST(RightAfterUnattended, TheFolderIsGoneAndANewInstallationThereStays) {
    const std::string folder = "C:\\yg-reinstall\\YouGuang";
    CreateDirectoryA("C:\\yg-reinstall", nullptr);
    PlaceProduct(folder);
    CreateDirectoryA("C:\\yg-path", nullptr);
    WriteWholeFile("C:\\yg-path\\ping.bat", "@echo ran> C:\\yg-path\\ran.txt\r\n");
    char path[4096] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    std::vector<std::string> environment = {"PATH=C:\\yg-path;" + std::string(path), "PATHEXT=.BAT;.CMD"};
    std::vector<std::string> deletedBefore = FilesDeletedAtRestart();
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);

    Unattended run = RunUnattended(Wide(folder + "\\uninstaller.exe"), environment);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(Exists(Wide(folder)));
    EXPECT_EQ(run.commandsStarted, std::vector<DWORD>{});

    CreateDirectoryA(folder.c_str(), nullptr);
    WriteWholeFile(folder + "\\new.txt", "the new installation");
    bool touched = WaitUntil([&] { return !Exists(Wide(folder + "\\new.txt")) || Exists(L"C:\\yg-path\\ran.txt"); },
                             10000);
    EXPECT_FALSE(touched);
    EXPECT_EQ(ReadWholeFile(folder + "\\new.txt"), "the new installation");
    EXPECT_FALSE(Exists(L"C:\\yg-path\\ran.txt"));

    std::vector<std::string> deleted = NewlyDeletedAtRestart(deletedBefore);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].compare(0, strlen(temporary), temporary), 0) << deleted[0];
    EXPECT_EQ(ReadWholeFile(deleted[0]), ReadWholeFile(TestProgramDirectory() + "\\uninstaller.exe"));
    DeleteFileA(deleted[0].c_str());

    RemoveTree("C:\\yg-reinstall");
    RemoveTree("C:\\yg-path");
}

// Where the temporary folder cannot take the program's file, the folder
// that holds the installation does, on the same volume whatever the
// temporary folder's is.
TEST(RightAfterUnattended, WithoutATemporaryFolderItsFileWaitsBesideTheFolder) {
    const std::string parent = "C:\\yg-beside";
    CreateDirectoryA(parent.c_str(), nullptr);
    PlaceProduct(parent + "\\YouGuang");
    PlaceCanaries(parent);
    std::vector<std::string> deletedBefore = FilesDeletedAtRestart();

    Unattended run = RunUnattended(Wide(parent + "\\YouGuang\\uninstaller.exe"),
                                   {"TMP=C:\\yg-no-such-folder", "TEMP=C:\\yg-no-such-folder"});
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(Exists(Wide(parent + "\\YouGuang")));
    std::vector<std::string> deleted = NewlyDeletedAtRestart(deletedBefore);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].rfind(parent + "\\", 0), 0u) << deleted[0];
    EXPECT_EQ(deleted[0].find('\\', parent.size() + 1), std::string::npos) << deleted[0];
    EXPECT_EQ(ReadWholeFile(deleted[0]), ReadWholeFile(TestProgramDirectory() + "\\uninstaller.exe"));
    DeleteFileA(deleted[0].c_str());
    RemoveCanaries(parent);
    RemoveTree(parent);
}

}  // namespace
