// The shell's special folders as the uninstaller's clean-up reads them.
#include "frame/core/frame.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/text_values.h"
#include "uninstaller/globals.h"
#include "uninstaller/localize.h"
#include "uninstaller/shell_cleanup.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace {

// What the function appended to an empty path, or "<none>".
template <typename Append>
std::wstring Appended(Append append) {
    WidePath path = {};
    std::wstring shown = append(&path) ? std::wstring(path.text ? path.text : L"") : L"<none>";
    EXPECT_TRUE(shown != L"<none>" || path.length == 0);
    ReleasePath(&path);
    return shown;
}

TEST(SpecialFolderPath, GivesTheFoldersPathWithoutATrailingBackslash) {
    for (int32_t folder : {CSIDL_PROGRAMS, CSIDL_DESKTOPDIRECTORY}) {
        wchar_t expected[MAX_PATH] = {};
        ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, expected, folder, FALSE));
        std::wstring path = Appended([&](WidePath* p) { return SpecialFolderPath(folder, nullptr, p); });
        EXPECT_EQ(path, expected) << "folder " << folder;
        EXPECT_NE(path.back(), L'\\');
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// A folder with no place in the file system, or no folder at all, gives
// nothing.
TEST(SpecialFolderPath, GivesNothingForAFolderWithoutAPath) {
    for (int32_t folder : {CSIDL_DRIVES, 0xFA})
        EXPECT_EQ(Appended([&](WidePath* p) { return SpecialFolderPath(folder, nullptr, p); }), L"<none>");
}

// The product's name as the system's locale gives it.
void NameTheProduct(uint32_t locale) {
    LocaleId = locale;
    CutPath(&ProductName, 0);
    AppendLocalized(kProductName, &ProductName);
}

TEST(ProductItemPath, NamesTheProductsItemInsideTheFolder) {
    NameTheProduct(1033);
    wchar_t programs[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, programs, CSIDL_PROGRAMS, FALSE));
    EXPECT_EQ(Appended([](WidePath* p) { return ProductItemPath(CSIDL_PROGRAMS, L"", p); }),
              std::wstring(programs) + L"\\YouGuang Player");
    EXPECT_EQ(Appended([](WidePath* p) { return ProductItemPath(CSIDL_PROGRAMS, L".lnk", p); }),
              std::wstring(programs) + L"\\YouGuang Player.lnk");
}

// Built on an empty folder, the path would name a directory at the root of
// the current drive.
TEST(ProductItemPath, NamesNothingWhereTheFolderHasNoPath) {
    NameTheProduct(2052);
    EXPECT_EQ(Appended([](WidePath* p) { return ProductItemPath(CSIDL_DRIVES, L"", p); }), L"<none>");
    EXPECT_EQ(Appended([](WidePath* p) { return ProductItemPath(0xFA, L".lnk", p); }), L"<none>");
}

}  // namespace
