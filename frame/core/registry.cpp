// Deleting registry values and keys.
#include "frame/core/frame.h"
#include "frame/core/system.h"

#include <wchar.h>

static HKEY RootKey(int32_t root) {
    switch (root) {
    case kClassesRoot:
        return HKEY_CLASSES_ROOT;
    case kCurrentConfig:
        return HKEY_CURRENT_CONFIG;
    case kLocalMachine:
        return HKEY_LOCAL_MACHINE;
    case kUsers:
        return HKEY_USERS;
    default:
        return HKEY_CURRENT_USER;
    }
}

// Every path names a value first and a key second, so one table of paths can
// remove a registration's values and its keys alike.
bool DeleteRegistryItem(int32_t root, const wchar_t* path) {
    HKEY rootKey = RootKey(root);
    if (!path)
        path = L"";
    const wchar_t* separator = wcsrchr(path, L'\\');
    WidePath keyPath = {};
    if (separator)
        AppendToPath(&keyPath, path, static_cast<int32_t>(separator - path));
    const wchar_t* valueName = separator ? separator + 1 : path;

    bool deleted = false;
    HKEY key;
    if (RegOpenKeyExW(rootKey, keyPath.text ? keyPath.text : L"", 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
        deleted = RegDeleteValueW(key, valueName) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ReleasePath(&keyPath);
    // The registry deletes only a key without subkeys: callers remove the
    // children before their parents.
    if (!deleted)
        deleted = RegDeleteKeyW(rootKey, path) == ERROR_SUCCESS;
    return deleted;
}
