// Files, folder trees and the program's own location, on real files.
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

namespace {

// A temporary directory that goes when the test ends, whatever stayed in it.
struct Scratch : TempDirectory {
    Scratch() : TempDirectory("files") {}
};

std::wstring Wide(const std::string& path) {
    return WideFrom(CP_ACP, path);
}

bool RemoveTreeAt(const std::string& path) {
    return RemoveDirectoryTree(Wide(path).c_str());
}

}  // namespace

TEST(RemoveFile, DeletesAWritableFileOnly) {
    Scratch dir;
    MakeFileTree(dir.path, {"a.txt", "ro.txt"});
    SetFileAttributesA((dir / "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(RemoveFile(Wide(dir / "a.txt").c_str()));
    EXPECT_FALSE(PathExists(dir / "a.txt"));
    EXPECT_FALSE(RemoveFile(Wide(dir / "ro.txt").c_str()));
    EXPECT_TRUE(PathExists(dir / "ro.txt"));
    EXPECT_FALSE(RemoveFile(Wide(dir / "a.txt").c_str()));
    EXPECT_FALSE(RemoveFile(nullptr));
}

TEST(RemoveDirectoryTree, RemovesEverythingBelowAndTheDirectory) {
    Scratch dir;
    MakeFileTree(dir.path, {"app\\", "app\\a.dll", "app\\codecs\\", "app\\codecs\\c.dll",
                            "app\\codecs\\x\\", "app\\codecs\\x\\y.dat", "app\\empty\\"});
    EXPECT_TRUE(RemoveTreeAt(dir / "app"));
    EXPECT_FALSE(PathExists(dir / "app"));
}

TEST(RemoveDirectoryTree, SkipsLeadingSpaces) {
    Scratch dir;
    MakeFileTree(dir.path, {"app\\", "app\\a.dll"});
    EXPECT_TRUE(RemoveTreeAt("   " + (dir / "app")));
    EXPECT_FALSE(PathExists(dir / "app"));
}

TEST(RemoveDirectoryTree, RefusesEmptyPathsAndBareDrives) {
    // A canary in the drive's root: had a refused path been emptied, it
    // would be gone.
    std::string canary = "C:\\remove-tree-canary-" + std::to_string(GetCurrentProcessId()) + ".txt";
    WriteWholeFile(canary, "canary");
    for (const char* path : {"", "   ", "C:", "C:\\", "  C:\\", "C:\\Windows\\..", "C:\\Windows\\..\\"})
        EXPECT_FALSE(RemoveTreeAt(path)) << '"' << path << '"';
    EXPECT_FALSE(RemoveDirectoryTree(nullptr));
    EXPECT_TRUE(PathExists(canary));
    DeleteFileA(canary.c_str());
}

TEST(RemoveDirectoryTree, ADotNamedFileKeepsItselfAndEveryDirectoryAboveIt) {
    Scratch dir;
    MakeFileTree(dir.path, {"app\\", "app\\a.dll", "app\\skin\\", "app\\skin\\.keep",
                            "app\\skin\\bg.bmp", "app\\codecs\\", "app\\codecs\\c.dll"});
    EXPECT_FALSE(RemoveTreeAt(dir / "app"));
    EXPECT_TRUE(PathExists(dir / "app\\skin\\.keep"));
    EXPECT_FALSE(PathExists(dir / "app\\skin\\bg.bmp"));
    EXPECT_FALSE(PathExists(dir / "app\\a.dll"));
    EXPECT_FALSE(PathExists(dir / "app\\codecs"));
}

TEST(RemoveDirectoryTree, AReadOnlyFileStays) {
    Scratch dir;
    MakeFileTree(dir.path, {"app\\", "app\\ro.dll", "app\\rw.dll"});
    SetFileAttributesA((dir / "app\\ro.dll").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(RemoveTreeAt(dir / "app"));
    EXPECT_TRUE(PathExists(dir / "app\\ro.dll"));
    EXPECT_FALSE(PathExists(dir / "app\\rw.dll"));
}

// Following the link would delete the files of whatever it points to.
TEST(RemoveDirectoryTree, NeverDescendsIntoADirectoryLink) {
    std::string fixture = kDirectoryLinkFixture;
    std::string tree = fixture + "\\removal";
    ASSERT_TRUE(PathExists(tree + "\\link\\keep.txt")) << "the fixture is made by ctest";
    ASSERT_TRUE(GetFileAttributesA((tree + "\\link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);

    RemoveTreeAt(tree);

    EXPECT_TRUE(PathExists(fixture + "\\target\\keep.txt"));
    EXPECT_TRUE(PathExists(fixture + "\\target\\deep\\keep.txt"));
    EXPECT_FALSE(PathExists(tree + "\\plain.txt"));
    EXPECT_FALSE(PathExists(tree + "\\dir"));
}

// A tree that is itself a link loses only the link; emptying it would
// empty whatever it points to.
TEST(RemoveDirectoryTree, RemovesOnlyTheLinkWhenTheTreeIsALink) {
    std::string fixture = kDirectoryLinkFixture;
    std::string link = fixture + "\\top-link";
    ASSERT_TRUE(PathExists(link + "\\keep.txt")) << "the fixture is made by ctest";
    for (const std::string& path : {link, link + "\\"}) {
        RemoveTreeAt(path);
        EXPECT_TRUE(PathExists(fixture + "\\target\\keep.txt")) << path;
        EXPECT_TRUE(PathExists(fixture + "\\target\\deep\\keep.txt")) << path;
    }
}

// Read once, whole, in UTF-16: the directory and the name split at the
// last backslash.
TEST(ProgramLocation, IsTheModulePathSplit) {
    ProgramPath program = ProgramFilePath();
    std::wstring path(program.text, program.length);
    EXPECT_EQ(path.substr(0, program.name), WideFrom(CP_ACP, TestProgramDirectory()) + L"\\");
    EXPECT_EQ(path.substr(program.name), L"system_tests.exe");
}
