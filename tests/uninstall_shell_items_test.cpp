// The shell items and the Run value go under the product's name for the
// system's locale, which each ctest entry sets through LC_ALL; the names of
// other locales are other products' and stay.
#include "tests/harness/product_installation.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* const kSimplifiedName = L"\x67DA\x5149\x89C6\x542C";  // 柚光视听
const wchar_t* const kTraditionalName = L"\x67DA\x5149\x8996\x807D";  // 柚光視聽
const wchar_t* const kJapaneseName = L"\x67DA\x5149\x8996\x542C";     // 柚光視听
const wchar_t* const kEnglishName = L"YouGuang Player";
const wchar_t* const kNeighbourName = L"YgNeighbour";

struct LocaleCase {
    LCID locale;
    std::wstring productName;
    std::vector<std::wstring> siblingNames;
};

// Each sibling is a name that another locale would remove. A locale that
// gives no name of its own (English of Britain) names the product as it is
// written, in Chinese, whatever its code page holds.
const LocaleCase kCases[] = {
    {0x0404, kTraditionalName, {kSimplifiedName, kNeighbourName}},  // zh-TW
    {0x0411, kJapaneseName, {kEnglishName, kNeighbourName}},        // ja-JP
    {0x0409, kEnglishName, {kSimplifiedName, kNeighbourName}},      // en-US
    {0x0809, kSimplifiedName, {kEnglishName, kNeighbourName}},      // en-GB
};

}  // namespace

TEST(UninstallShellItems, GoUnderTheProductsNameForTheSystemsLocale) {
    LCID locale = GetSystemDefaultLCID();
    const LocaleCase* found = nullptr;
    for (const LocaleCase& c : kCases)
        found = c.locale == locale ? &c : found;
    ASSERT_TRUE(found) << "no case for the system locale " << locale;
    ASSERT_EQ(ShellFoldersOutsidePrefix(), "");

    ProductInstallation installation("YouGuang Player", {true, false, 0});
    ASSERT_EQ(installation.Problem(), "");
    ProductRegistration registration(found->productName, found->siblingNames, false);
    ProductShellItems shellItems(found->productName, found->siblingNames);
    ASSERT_EQ(shellItems.Present(found->productName), ProductShellItems::Made(found->productName));
    RegistryEntries before = registration.Entries();
    ASSERT_TRUE(before.count(MachineRunEntry(found->productName)));

    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    uninstaller.Click(UninstallerControl::kConfirm);
    EXPECT_EQ(uninstaller.WaitForExit(60000), 0u);

    EXPECT_EQ(shellItems.Present(found->productName), std::vector<std::string>{});
    for (const std::wstring& sibling : found->siblingNames)
        EXPECT_EQ(shellItems.Present(sibling), ProductShellItems::Made(sibling));
    EXPECT_EQ(registration.Entries(), Without(before, MachineRunEntry(found->productName)));
    EXPECT_FALSE(installation.DirectoryExists());
}
