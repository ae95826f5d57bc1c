#include "uninstaller/shell_cleanup.h"
#include "frame/core/system.h"
#include "uninstaller/globals.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall_log.h"

#include <shlobj.h>

bool SpecialFolderPath(int32_t folderId, HWND ownerWindow, WidePath* path) {
    LPITEMIDLIST items = nullptr;
    HRESULT located = CallSystemFunction<decltype(&SHGetSpecialFolderLocation)>(
        UninstallerFunctions[kSHGetSpecialFolderLocation], ownerWindow, folderId, &items);
    if (FAILED(located) || !items)
        return false;
    wchar_t buffer[MAX_PATH] = {};
    BOOL converted = CallSystemFunction<decltype(&SHGetPathFromIDListW)>(
        UninstallerFunctions[kSHGetPathFromIDListW], items, buffer);
    CoTaskMemFree(items);
    if (!converted || !buffer[0])
        return false;
    AppendToPath(path, buffer, lstrlenW(buffer));
    return true;
}

// An unresolved folder must not leave "\\" and the name, a folder at the
// root of the current drive.
bool ProductItemPath(int32_t folderId, const wchar_t* ending, WidePath* path) {
    if (ProductName.length == 0 || !SpecialFolderPath(folderId, nullptr, path))
        return false;
    AppendToPath(path, L"\\", 1);
    AppendToPath(path, ProductName.text, ProductName.length);
    AppendToPath(path, ending, lstrlenW(ending));
    return true;
}

namespace {

struct ShellPlace {
    int32_t folder;
    bool isFolder;  // the product's folder in it, else its shortcut
    const char* what;
};

// The user's and all users': a machine-wide installation puts its items in
// the common folders, and an uninstall run by another administrator, or by
// a deployment tool as the system itself, finds them there alone.
const ShellPlace kShellItems[] = {
    {CSIDL_PROGRAMS, true, "start-menu folder "},
    {CSIDL_COMMON_PROGRAMS, true, "all users' start-menu folder "},
    {CSIDL_DESKTOPDIRECTORY, false, "desktop shortcut "},
    {CSIDL_COMMON_DESKTOPDIRECTORY, false, "all users' desktop shortcut "},
};

void RemoveShellItem(const ShellPlace& item) {
    WidePath path = {};
    bool named = ProductItemPath(item.folder, item.isFolder ? L"" : L".lnk", &path);
    bool removed = named && (item.isFolder ? RemoveDirectoryTree(path.text) : RemoveFile(path.text));
    Log(item.what, named ? path.text : L"(no such folder)", removed ? ": removed" : ": absent or not removed");
    ReleasePath(&path);
}

}  // namespace

void RemoveShellItems() {
    for (const ShellPlace& item : kShellItems)
        RemoveShellItem(item);
    WidePath autorun = {};
    const wchar_t run[] = L"software\\microsoft\\windows\\CurrentVersion\\Run\\";
    AppendToPath(&autorun, run, lstrlenW(run));
    AppendToPath(&autorun, ProductName.text, ProductName.length);
    bool deleted = ProductName.length > 0 && DeleteRegistryItem(kLocalMachine, autorun.text);
    Log("autorun value HKEY_LOCAL_MACHINE\\", autorun.text, deleted ? ": removed" : ": absent or not removed");
    ReleasePath(&autorun);
}
