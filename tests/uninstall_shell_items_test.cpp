// The shell items and the Run value go under the product's name for the
// system's locale, which each ctest entry sets through LC_ALL; the names of
// other locales are other products' and stay.
#include "tests/harness/product_installation.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"

#include <gtest/gtest.h>

namespace {

const char* const kGbkName = "柚光视听";
const char* const kBig5Name = "\xAC\x63\xA5\xFA\xB5\xF8\xC5\xA5";      // 柚光視聽
const char* const kShiftJisName = "\x97\x4D\x8C\xF5\x8E\x8B\x99\xDF";  // 柚光視听
const char* const kEnglishName = "YouGuang Player";
const char* const kNeighbourName = "YgNeighbour";

struct LocaleCase {
    LCID locale;
    const char* productName;
    std::vector<std::string> siblingNames;
};

// Each sibling is a name that another locale would remove, valid in this
// locale's code page.
const LocaleCase kCases[] = {
    {0x0404, kBig5Name, {kGbkName, kNeighbourName}},           // zh-TW
    {0x0411, kShiftJisName, {kEnglishName, kNeighbourName}},   // ja-JP
    {0x0409, kEnglishName, {kGbkName, kNeighbourName}},        // en-US
    {0x0809, kGbkName, {kEnglishName, kNeighbourName}},        // en-GB: no name of its own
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
    for (const std::string& sibling : found->siblingNames)
        EXPECT_EQ(shellItems.Present(sibling), ProductShellItems::Made(sibling)) << sibling;
    EXPECT_EQ(registration.Entries(), Without(before, MachineRunEntry(found->productName)));
    EXPECT_FALSE(installation.DirectoryExists());
}
