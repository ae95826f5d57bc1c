// The one directory walk, on real trees: what it finds, in which order, by
// which names, and the paths it hands to the system.
#include "frame/core/directory_walk.h"
#include "frame/core/system.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

// Every step of a walk, with the entry's path below the root in UTF-8;
// directories named in skip are not entered.
struct Record {
    Steps steps;
    std::vector<std::wstring> skip;
    std::wstring lastFolderName;
};

std::string Below(const DirectoryWalk* walk) {
    return WideTo(CP_UTF8, walk->below.text);
}

Record* Of(DirectoryWalk* walk) {
    return static_cast<Record*>(walk->context);
}

const WalkSteps kRecording = {
    [](DirectoryWalk* walk) {
        Of(walk)->steps.push_back("file " + Below(walk));
        Of(walk)->lastFolderName = walk->folderName.text;
    },
    [](DirectoryWalk* walk) { Of(walk)->steps.push_back("link " + Below(walk)); },
    [](DirectoryWalk* walk) {
        for (const std::wstring& name : Of(walk)->skip) {
            if (name == walk->below.text + walk->name) {
                Of(walk)->steps.push_back("skip " + Below(walk));
                return false;
            }
        }
        Of(walk)->steps.push_back("enter " + Below(walk));
        return true;
    },
    [](DirectoryWalk* walk) { Of(walk)->steps.push_back("leave " + Below(walk)); },
    [](DirectoryWalk* walk) {
        Of(walk)->steps.push_back((walk->opened.outcome == kEntryElsewhere ? "elsewhere " : "unopened ") + Below(walk));
    },
    kToRead,
};

// The walk below the folder at root, held open as the uninstaller holds its
// own folder.
bool WalkBelow(const std::wstring& root, Record* record) {
    EntryResult opened = OpenFolderByPath(root.c_str(), kToRead);
    if (opened.outcome != kEntryDone)
        return false;
    bool walked = WalkFolder(opened.handle, &kRecording, record);
    CloseHandle(opened.handle);
    return walked;
}

Steps Walk(const std::wstring& root, std::vector<std::wstring> skip = {}) {
    Record record;
    record.skip = std::move(skip);
    EXPECT_TRUE(WalkBelow(root, &record));
    return record.steps;
}

std::wstring Wide(const std::string& text) {
    return WideFrom(CP_ACP, text);
}

void MakeWide(const std::wstring& path, bool directory) {
    ASSERT_TRUE(MakeExactEntry(path, directory)) << WideTo(CP_UTF8, path);
}

// The names in directory that are (or are not) directories, in the order in
// which the file system lists them.
std::vector<std::string> Listed(const std::wstring& directory, bool directories) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        bool isDirectory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        std::wstring name = entry.cFileName;
        if (isDirectory == directories && name != L"." && name != L"..")
            names.push_back(WideTo(CP_UTF8, name));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

// A level's files first, as the file system lists them, then each of its
// subdirectories whole, in the same order.
TEST(DirectoryWalk, GivesALevelsFilesThenEachSubdirectoryWhole) {
    TempDirectory scratch("walk");
    MakeFileTree(scratch.path, {"b.dll", "codecs\\", "codecs\\x\\", "codecs\\x\\deep.dll", "codecs\\c.dll",
                                "a.exe", "skin\\", "skin\\bg.bmp", "empty\\"});
    std::wstring root = Wide(scratch.path);
    Steps expected;
    for (const std::string& name : Listed(root, false))
        expected.push_back("file " + name);
    for (const std::string& name : Listed(root, true)) {
        expected.push_back("enter " + name);
        if (name == "codecs") {
            expected.insert(expected.end(), {"file codecs\\c.dll", "enter codecs\\x", "file codecs\\x\\deep.dll",
                                             "leave codecs\\x"});
        }
        if (name == "skin")
            expected.push_back("file skin\\bg.bmp");
        expected.push_back("leave " + name);
    }
    EXPECT_EQ(Walk(root), expected);
    EXPECT_EQ(Walk(root + L"\\"), expected);
}

TEST(DirectoryWalk, EntersNoDirectoryThatItsWalkerDeclines) {
    TempDirectory scratch("walk");
    MakeFileTree(scratch.path, {"self\\", "self\\inner.dll", "other\\", "other\\inner.dll"});
    Steps steps = Walk(Wide(scratch.path), {L"self"});
    EXPECT_NE(std::find(steps.begin(), steps.end(), "skip self"), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "file self\\inner.dll"), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "leave self"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "file other\\inner.dll"), steps.end());
}

// A link to a folder is found as a link, or (where the system opens what
// it leads to) as leading elsewhere, and never entered.
TEST(DirectoryWalk, NeverEntersADirectoryLink) {
    std::string tree = std::string(kDirectoryLinkFixture) + "\\inventory";
    ASSERT_TRUE(PathExists(tree + "\\link\\keep.txt")) << "the fixture is made by ctest";
    Steps steps = Walk(Wide(tree));
    std::sort(steps.begin(), steps.end());
    ASSERT_EQ(steps.size(), 5u);
    bool found = std::find(steps.begin(), steps.end(), "link link") != steps.end() ||
                 std::find(steps.begin(), steps.end(), "elsewhere link") != steps.end();
    EXPECT_TRUE(found);
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const std::string& step) { return step == "link link" || step == "elsewhere link"; }),
                steps.end());
    EXPECT_EQ(steps, (Steps{"enter dir", "file dir\\inner.txt", "file plain.txt", "leave dir"}));
}

// Names that the ANSI code page cannot hold, or turns into a separator or
// "..", and names that a path the system reads as a Win32 path would change
// (a trailing dot or space, a device's name): each found as it is, and
// each file handed to the system in a form that names exactly it.
TEST(DirectoryWalk, FindsEveryNameAsTheFileSystemHoldsIt) {
    TempDirectory scratch("walk");
    std::wstring root = Wide(scratch.path);
    const std::wstring directories[] = {
        L"x\xFF3C..\xFF3C..\xFF3Cvictim",  // x＼..＼..＼victim
        L"data\xFF0F..\x2215..",           // data／..∕..
        L"\x00A5..\x20A9..\x2044",         // ¥..₩..⁄
        L"\xD55C\xAD6D\xC5B4",             // 한국어
        L"dot.",
    };
    const std::wstring files[] = {L"nul.txt", L"trailing ", L"\xD30C\xC77C.dat", L"x\xFF3C..\xFF3Cy.txt"};
    Steps expected;
    for (const std::wstring& file : files) {
        MakeWide(root + L"\\" + file, false);
        expected.push_back("file " + WideTo(CP_UTF8, file));
    }
    for (const std::wstring& directory : directories) {
        MakeWide(root + L"\\" + directory, true);
        MakeWide(root + L"\\" + directory + L"\\inner.dat", false);
        std::string name = WideTo(CP_UTF8, directory);
        expected.insert(expected.end(), {"enter " + name, "file " + name + "\\inner.dat", "leave " + name});
    }
    Steps steps = Walk(root);
    std::sort(steps.begin(), steps.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(steps, expected);

    // What the walk hands on, the system deletes: every file and directory
    // goes, and the root with them.
    EXPECT_TRUE(RemoveDirectoryTree(root.c_str()));
    EXPECT_FALSE(PathExists(scratch.path));
}

// A tree deeper than MAX_PATH characters is walked to its bottom.
TEST(DirectoryWalk, GoesBelowMaxPath) {
    TempDirectory scratch("walk");
    std::wstring path = Wide(scratch.path);
    std::string below;
    for (int i = 0; i < 30; i++) {
        path += L"\\level-" + std::to_wstring(i);
        below += (i ? "\\level-" : "level-") + std::to_string(i);
        MakeWide(path, true);
    }
    MakeWide(path + L"\\bottom.dat", false);
    ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));
    Record record;
    ASSERT_TRUE(WalkBelow(Wide(scratch.path), &record));
    EXPECT_NE(std::find(record.steps.begin(), record.steps.end(), "file " + below + "\\bottom.dat"),
              record.steps.end());
    // The file is opened through its folder, which the system names whole.
    const std::wstring end = L"\\level-28\\level-29";
    ASSERT_GT(record.lastFolderName.size(), end.size());
    EXPECT_EQ(record.lastFolderName.substr(record.lastFolderName.size() - end.size()), end);
    EXPECT_TRUE(RemoveDirectoryTree(Wide(scratch.path).c_str()));
    EXPECT_FALSE(PathExists(scratch.path));
}

// The walk keeps its own stack on the heap: a deep tree is walked (and
// removed) on a thread whose stack would hold a few dozen levels of a
// recursive walk at most. (Wine opens a name below a folder's handle in
// time that grows with the square of the depth, so the tree is no deeper
// than a test can wait for.)
TEST(DirectoryWalk, GoesAsDeepAsTheFileSystemOnASmallStack) {
    TempDirectory scratch("walk");
    std::wstring path = Wide(scratch.path);
    const int kLevels = 300;
    for (int i = 0; i < kLevels; i++) {
        path += L"\\d";
        MakeWide(path, true);
    }
    MakeWide(path + L"\\bottom.dat", false);
    struct Deep {
        std::wstring root;
        Record record;
        bool removed;
    } deep{Wide(scratch.path), Record{}, false};
    auto run = [](void* context) -> DWORD {
        Deep* deep = static_cast<Deep*>(context);
        WalkBelow(deep->root, &deep->record);
        deep->removed = RemoveDirectoryTree(deep->root.c_str());
        return 0;
    };
    HANDLE thread = CreateThread(nullptr, 64 * 1024, run, &deep, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_TRUE(thread);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 0u);
    size_t files = std::count_if(deep.record.steps.begin(), deep.record.steps.end(),
                                 [](const std::string& step) { return step.compare(0, 5, "file ") == 0; });
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(std::count_if(deep.record.steps.begin(), deep.record.steps.end(),
                            [](const std::string& step) { return step.compare(0, 6, "enter ") == 0; }),
              kLevels);
    EXPECT_TRUE(deep.removed);
    EXPECT_FALSE(PathExists(scratch.path));
}

TEST(DirectoryWalk, OpensNoFolderForAnEmptyPath) {
    EXPECT_EQ(OpenFolderByPath(L"", kToRead).outcome, kEntryFailed);
    EXPECT_EQ(OpenFolderByPath(nullptr, kToRead).outcome, kEntryFailed);
}

std::string Literal(const wchar_t* path) {
    WidePath literal = {};
    bool made = MakeLiteralPath(path, &literal);
    std::string shown = made ? WideTo(CP_UTF8, std::wstring(literal.text, literal.length)) : "<none>";
    ReleasePath(&literal);
    return shown;
}

TEST(MakeLiteralPath, IsTheFullPathThatTheSystemTakesAsItIs) {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    struct Case {
        const wchar_t* path;
        std::string literal;
    } cases[] = {
        {L"C:\\Program Files\\YouGuang\\", "\\\\?\\C:\\Program Files\\YouGuang"},
        {L"C:\\Program Files\\YouGuang", "\\\\?\\C:\\Program Files\\YouGuang"},
        {L"C:/Program Files/YouGuang/", "\\\\?\\C:\\Program Files\\YouGuang"},
        {L"C:\\Program Files\\Other\\..\\YouGuang", "\\\\?\\C:\\Program Files\\YouGuang"},
        {L"C:\\", "\\\\?\\C:"},
        {L"\\\\server\\share\\YouGuang\\", "\\\\?\\UNC\\server\\share\\YouGuang"},
        {L"\\\\?\\C:\\YouGuang\\dot.\\", "\\\\?\\C:\\YouGuang\\dot."},
        {L"\\\\?\\UNC\\server\\share\\YouGuang", "\\\\?\\UNC\\server\\share\\YouGuang"},
        {L"\\\\.\\C:\\YouGuang", "\\\\?\\C:\\YouGuang"},
        {L"YouGuang", "\\\\?\\" + WideTo(CP_UTF8, Wide(current)) + "\\YouGuang"},
        {L"", "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Literal(c.path), c.literal) << WideTo(CP_UTF8, c.path);
}

TEST(PathList, HoldsEachPathAsItWasAdded) {
    PathList list = {};
    EXPECT_EQ(PathListCount(&list), 0);
    const std::wstring paths[] = {L"a.dll", L"", L"codecs\\\xD55C.ax", std::wstring(600, L'x')};
    for (const std::wstring& path : paths)
        AddToPathList(&list, path.c_str(), static_cast<int32_t>(path.size()));
    ASSERT_EQ(PathListCount(&list), 4);
    for (int32_t i = 1; i <= 4; i++)
        EXPECT_EQ(std::wstring(PathListItem(&list, i)), paths[i - 1]) << i;
    ReleasePathList(&list);
    EXPECT_EQ(PathListCount(&list), 0);
}

struct AnsiCase {
    UINT codePage;
    const wchar_t* text;
    const char* shown;
};

// Shown as the code page can: '?' for what it cannot hold, never a
// look-alike that reads as another name. Code page 1252 has best-fit forms
// for the look-alikes of separators (＼ and ∖ would read as a backslash, ／
// as '/'); 936 has none for ₩. The entry ansi_text_code_page_1252 runs this
// on 1252.
const AnsiCase kAnsiCases[] = {
    {936, L"codecs\\\x67DA\x5149.ax", "codecs\\柚光.ax"},
    {936, L"\xD55C\x20A9.dat", "??.dat"},
    {1252, L"x\xFF3C..\xFF3C" L"victim", "x?..?victim"},
    {1252, L"a\x2216" L"b\xFF0F" L"c", "a?b?c"},
    {1252, L"caf\xE9\xD55C.dat", "caf\xE9?.dat"},
};

TEST(AnsiText, ShowsWhatTheCodePageCannotHoldAsQuestionMarks) {
    int cases = 0;
    for (const AnsiCase& c : kAnsiCases) {
        if (c.codePage != GetACP())
            continue;
        cases++;
        EXPECT_EQ(Released(AnsiText(c.text)), c.shown) << "code page " << c.codePage;
    }
    EXPECT_GT(cases, 0) << "no case for code page " << GetACP();
    EXPECT_EQ(Released(AnsiText(L"")), "<null>");
}

}  // namespace
