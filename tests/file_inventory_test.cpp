// The installation's file list, walked on real folder trees through the
// held install folder.
#include "uninstaller/file_inventory.h"
#include "uninstaller/install_folder.h"
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/held_folder.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

class CollectFilesTest : public testing::Test {
protected:
    void TearDown() override {
        ReleaseInventory(&inventory);
        ReleaseInstallFolder();
    }

    // Holds directory, walks it and returns the list, in the ANSI code page.
    Paths Collect(const std::string& directory, const std::wstring& selfName = L"uninst.exe") {
        EXPECT_TRUE(HoldInstallFolder(WideFrom(CP_ACP, directory), selfName)) << directory;
        ReleaseInventory(&inventory);
        CollectFiles(&inventory);
        Paths paths;
        for (int32_t i = 1; i <= InventoryCount(&inventory); i++) {
            int32_t name;
            HANDLE folder;
            paths.push_back(WideTo(CP_ACP, InventoryFile(&inventory, i, &name, &folder)));
        }
        return paths;
    }

    Inventory inventory = {};
    TempDirectory scratch{"inventory"};
    std::string root = scratch.path;
};

// The names in directory that are (or are not) directories, in the order in
// which the file system enumerates them.
Paths Enumerated(const std::string& directory, bool directories) {
    Paths names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((directory + "\\*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        bool isDirectory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        std::string name = entry.cFileName;
        if (isDirectory == directories && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

TEST_F(CollectFilesTest, ListsTheFilesOfALevelBeforeItsSubdirectories) {
    MakeFileTree(root, {"b.dll", "a.exe", "codecs\\", "codecs\\c.dll"});
    Paths expected = Enumerated(root, false);
    expected.push_back("codecs\\c.dll");
    EXPECT_EQ(Collect(root), expected);
}

// Each subdirectory is listed whole, its own subdirectories included, before
// the next one begins.
TEST_F(CollectFilesTest, WalksDepthFirst) {
    MakeFileTree(root, {"codecs\\", "codecs\\x\\", "codecs\\x\\deep.dll", "codecs\\c.dll", "skin\\",
                        "skin\\bg.bmp", "empty\\", "only-dirs\\", "only-dirs\\d\\", "only-dirs\\d\\e.dat",
                        "top.ini"});
    const std::map<std::string, Paths> below = {
        {"codecs", {"codecs\\c.dll", "codecs\\x\\deep.dll"}},
        {"skin", {"skin\\bg.bmp"}},
        {"empty", {}},
        {"only-dirs", {"only-dirs\\d\\e.dat"}},
    };
    Paths expected = {"top.ini"};
    for (const std::string& name : Enumerated(root, true)) {
        for (const std::string& path : below.at(name))
            expected.push_back(path);
    }
    EXPECT_EQ(Collect(root), expected);
}

TEST_F(CollectFilesTest, AnEmptyFolderAddsNothing) {
    EXPECT_TRUE(Collect(root).empty());
}

// Whether name opens as a file relative to folder.
bool OpensAsFile(HANDLE folder, const wchar_t* name) {
    WidePath folderName = {};
    bool file = false;
    if (AppendHandleName(folder, &folderName)) {
        EntryResult entry = OpenFolderEntry(folder, folderName, name, lstrlenW(name), false, kToRead);
        file = entry.outcome == kEntryDone;
        if (file)
            CloseHandle(entry.handle);
    }
    ReleasePath(&folderName);
    return file;
}

// Each file comes with the handle of the folder that holds it, which
// reaches it by its name.
TEST_F(CollectFilesTest, GivesEachFileItsFoldersHandle) {
    MakeFileTree(root, {"a.dll", "codecs\\", "codecs\\c.dll", "codecs\\x\\", "codecs\\x\\deep.dll"});
    ASSERT_EQ(Collect(root).size(), 3u);
    for (int32_t i = 1; i <= InventoryCount(&inventory); i++) {
        int32_t name;
        HANDLE folder;
        const wchar_t* below = InventoryFile(&inventory, i, &name, &folder);
        EXPECT_TRUE(OpensAsFile(folder, below + name)) << WideTo(CP_UTF8, below);
    }
}

struct SelfNameCase {
    const char* directory;
    bool entered;
};

void PrintTo(const SelfNameCase& c, std::ostream* out) {
    *out << "directory " << c.directory;
}

class CollectFilesSelfName : public CollectFilesTest, public testing::WithParamInterface<SelfNameCase> {};

// The comparison with the program's own name counts letter case.
TEST_P(CollectFilesSelfName, ASubdirectoryNamedExactlyLikeTheProgramIsSkipped) {
    std::string directory = GetParam().directory;
    MakeFileTree(root, {directory + "\\", directory + "\\inner.dll"});
    Paths expected;
    if (GetParam().entered)
        expected.push_back(directory + "\\inner.dll");
    EXPECT_EQ(Collect(root), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, CollectFilesSelfName,
                         testing::Values(SelfNameCase{"uninst.exe", false}, SelfNameCase{"UNINST.EXE", true},
                                         SelfNameCase{"Uninst.exe", true}));

// The running program itself is an ordinary file of its directory.
TEST_F(CollectFilesTest, ListsTheProgramsOwnExecutable) {
    ProgramPath program = ProgramFilePath();
    std::wstring self(program.text + program.name);
    Paths listed = Collect(TestProgramDirectory(), self);
    EXPECT_NE(std::find(listed.begin(), listed.end(), WideTo(CP_ACP, self)), listed.end());
}

// Names that the code page turns into separators or cannot hold at all
// are listed exactly: the list is in UTF-16.
TEST_F(CollectFilesTest, ListsEachNameAsTheFileSystemHoldsIt) {
    const std::wstring directory = L"x\xFF3C..\xFF3Cvictim";  // x＼..＼victim
    const std::wstring file = L"\xD55C\x20A9.dat";              // 한₩.dat
    std::wstring wideRoot = WideFrom(CP_ACP, root);
    ASSERT_TRUE(CreateDirectoryW((wideRoot + L"\\" + directory).c_str(), nullptr));
    for (const std::wstring& path : {file, directory + L"\\" + file}) {
        HANDLE made = CreateFileW((wideRoot + L"\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
    }
    Collect(root);
    ASSERT_EQ(InventoryCount(&inventory), 2);
    int32_t name;
    HANDLE folder;
    EXPECT_EQ(std::wstring(InventoryFile(&inventory, 1, &name, &folder)), file);
    EXPECT_EQ(std::wstring(InventoryFile(&inventory, 2, &name, &folder)), directory + L"\\" + file);
}

// The link leads outside the installation: nothing behind it is listed.
TEST_F(CollectFilesTest, NeverListsFilesBehindADirectoryLink) {
    std::string tree = std::string(kDirectoryLinkFixture) + "\\inventory";
    ASSERT_TRUE(PathExists(tree + "\\link\\keep.txt")) << "the fixture is made by ctest";
    EXPECT_EQ(Collect(tree), (Paths{"plain.txt", "dir\\inner.txt"}));
}

}  // namespace
