// The product's COM class registration removed from the test prefix's
// registry by the uninstall's table of paths.
#include "uninstaller/product_tables.h"
#include "frame/core/system.h"

#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

const char kClassKey[] = "SOFTWARE\\Classes\\CLSID\\{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E6}";
// Shares the CLSID parent with the class under test, so a removal that reaches too far up would
// take this key too.
const char kNeighbourKey[] = "SOFTWARE\\Classes\\CLSID\\{0F3C2B1A-5D4E-4F60-8A7B-9C0D1E2F3A4B}";

// Creates the key along with missing parents, or opens it if it exists. A null name sets the key's
// default value. A failed assertion leaves only this helper, before the unset handle is used; the
// calling test carries on.
void SetText(const std::string& key, const char* name, const char* value) {
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr), ERROR_SUCCESS) << key;
    // REG_SZ data is sized with its terminating zero, hence the extra byte.
    RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(handle);
}

void MakeKey(const std::string& key) {
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr), ERROR_SUCCESS) << key;
    RegCloseKey(handle);
}

// Opens instead of creating, so that asking cannot bring the key into being.
bool KeyExists(const char* key) {
    HKEY handle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

// What registering an in-process control writes for its class.
void RegisterControl(const std::string& key) {
    SetText(key, nullptr, "YgCtl Control");
    SetText(key, "AppID", "{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E7}");
    MakeKey(key + "\\Control");
    SetText(key + "\\InprocServer32", nullptr, "C:\\Program Files\\柚光视听\\npygplug.dll");
    SetText(key + "\\InprocServer32", "ThreadingModel", "Apartment");
    SetText(key + "\\MiscStatus", nullptr, "0");
    // Lies a level deeper than the other subkeys, so a removal that clears only direct children
    // would leave it behind.
    SetText(key + "\\MiscStatus\\1", nullptr, "131473");
    SetText(key + "\\ProgID", nullptr, "YgCtl.YgCtl.1");
    MakeKey(key + "\\Programmable");
    SetText(key + "\\ToolboxBitmap32", nullptr, "C:\\Program Files\\柚光视听\\npygplug.dll, 102");
    SetText(key + "\\TypeLib", nullptr, "{2B9E7C4D-1A3F-4E58-B6C7-D8E9F0A1B2C3}");
    SetText(key + "\\Version", nullptr, "1.0");
    SetText(key + "\\VersionIndependentProgID", nullptr, "YgCtl.YgCtl");
}

TEST(ComClassPaths, RemoveARegistrationCompletelyAndNothingElse) {
    // Clears what an interrupted earlier run may have left; usually there is nothing, so the
    // result is ignored.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kClassKey);
    RegisterControl(kClassKey);
    RegisterControl(kNeighbourKey);

    // Each path must report success, and a failing one does not stop the rest from being tried.
    for (const wchar_t* path : ComClassPaths)
        EXPECT_TRUE(DeleteRegistryItem(kLocalMachine, path)) << WideTo(CP_UTF8, path);

    EXPECT_FALSE(KeyExists(kClassKey));
    // The deepest key stands for the neighbour's whole branch, since it cannot outlive its
    // parents.
    EXPECT_TRUE(KeyExists((std::string(kNeighbourKey) + "\\MiscStatus\\1").c_str()));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kNeighbourKey);
}

}  // namespace
