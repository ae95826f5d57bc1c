// The shell's special folders as the uninstaller's clean-up reads them.
#include "frame/core/frame.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/text_values.h"
#include "uninstaller/globals.h"
#include "uninstaller/shell_cleanup.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace {

TEST(SpecialFolderPath, GivesTheFoldersPathWithoutATrailingBackslash) {
    for (int32_t folder : {CSIDL_PROGRAMS, CSIDL_DESKTOPDIRECTORY}) {
        char expected[MAX_PATH] = {};
        ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, expected, folder, FALSE));
        std::string path = Released(SpecialFolderPath(folder, nullptr));
        EXPECT_EQ(path, expected) << "folder " << folder;
        EXPECT_NE(path.back(), '\\');
        EXPECT_TRUE(PathExists(path));
    }
}

// A folder with no place in the file system, or no folder at all, gives the
// empty text.
TEST(SpecialFolderPath, GivesNothingForAFolderWithoutAPath) {
    for (int32_t folder : {CSIDL_DRIVES, 0xFA}) {
        std::string path = Released(SpecialFolderPath(folder, nullptr));
        EXPECT_TRUE(path == "<null>" || path.empty()) << "folder " << folder << ": " << path;
    }
}

TEST(ProductItemPath, NamesTheProductsItemInsideTheFolder) {
    LocaleId = 1033;
    char programs[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE));
    EXPECT_EQ(Released(ProductItemPath(CSIDL_PROGRAMS, "")), std::string(programs) + "\\YouGuang Player");
    EXPECT_EQ(Released(ProductItemPath(CSIDL_PROGRAMS, ".lnk")), std::string(programs) + "\\YouGuang Player.lnk");
}

// Built on an empty folder, the path would name a directory at the root of
// the current drive.
TEST(ProductItemPath, NamesNothingWhereTheFolderHasNoPath) {
    LocaleId = 2052;
    EXPECT_EQ(Released(ProductItemPath(CSIDL_DRIVES, "")), "<null>");
    EXPECT_EQ(Released(ProductItemPath(0xFA, ".lnk")), "<null>");
}

}  // namespace
