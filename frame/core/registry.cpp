// Deleting registry values and keys.
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "frame/text/last_separator.h"
#include "frame/text/text_buffer.h"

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
// remove a registration's values and its keys alike. The paths are the
// program's own texts, split as its other texts are.
bool DeleteRegistryItem(int32_t root, const char* path) {
    HKEY rootKey = RootKey(root);
    if (!path)
        path = "";
    const char* separator = LastSeparator(path, IsLeadByte);
    Text keyPath = separator ? CopyBytes(path, static_cast<int32_t>(separator - path)) : nullptr;
    const char* valueName = separator ? separator + 1 : path;

    bool deleted = false;
    HKEY key;
    if (RegOpenKeyExA(rootKey, keyPath ? keyPath : "", 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
        deleted = RegDeleteValueA(key, valueName) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    FreeBlock(keyPath);
    // The registry deletes only a key without subkeys: callers remove the
    // children before their parents.
    if (!deleted)
        deleted = RegDeleteKeyA(rootKey, path) == ERROR_SUCCESS;
    return deleted;
}
