#include "uninstaller/shell_cleanup.h"
#include "frame/core/system.h"
#include "uninstaller/globals.h"
#include "uninstaller/localize.h"
#include "uninstaller/system_functions.h"

#include <shlobj.h>

const int32_t kProgramsFolder = CSIDL_PROGRAMS;
const int32_t kDesktopFolder = CSIDL_DESKTOPDIRECTORY;

Text SpecialFolderPath(int32_t folderId, HWND ownerWindow) {
    LPITEMIDLIST items = nullptr;
    HRESULT located = CallSystemFunction<decltype(&SHGetSpecialFolderLocation)>(
        UninstallerFunctions[kSHGetSpecialFolderLocation], ownerWindow, folderId, &items);
    if (FAILED(located) || !items)
        return nullptr;
    Text buffer = BlankText(MAX_PATH - 1);
    BOOL converted = CallSystemFunction<decltype(&SHGetPathFromIDListA)>(
        UninstallerFunctions[kSHGetPathFromIDListA], items, buffer);
    CoTaskMemFree(items);
    Text path = converted ? CopyText(buffer) : nullptr;
    FreeBlock(buffer);
    return path;
}

// An unresolved folder must not leave "\\" + name, a directory at the root
// of the current drive.
Text ProductItemPath(int32_t folderId, const char* ending) {
    Text folder = SpecialFolderPath(folderId, nullptr);
    if (CompareText(folder, "") == 0) {
        FreeBlock(folder);
        return nullptr;
    }
    Text name = Localize(kProductName);
    Text path = JoinTexts(folder, "\\", name, ending);
    FreeBlock(name);
    FreeBlock(folder);
    return path;
}

void RemoveShellItems() {
    Text startMenuFolder = ProductItemPath(kProgramsFolder, "");
    if (startMenuFolder)
        RemoveDirectoryTree(startMenuFolder);
    FreeBlock(startMenuFolder);

    Text shortcut = ProductItemPath(kDesktopFolder, ".lnk");
    if (shortcut)
        RemoveFile(shortcut);
    FreeBlock(shortcut);

    Text name = Localize(kProductName);
    Text autorun = JoinTexts("software\\microsoft\\windows\\CurrentVersion\\Run\\", name);
    DeleteRegistryItem(kLocalMachine, autorun);
    FreeBlock(autorun);
    FreeBlock(name);
}

// The command interpreter outlives the program and removes what the program
// could not: its own executable and files that were in use. It runs in the
// system directory, which no process must leave before the install
// directory can go, and where ping is found before any file of that name
// in the installation.
bool StartDelayedRemoval() {
    Text command = JoinTexts("cmd /c ping 127.0.0.1 -n 5 &rd/s/q \"", InstallDir, "\"");
    bool started = RunSystemCommand("cmd.exe", command, false, kShowHidden);
    FreeBlock(command);
    return started;
}

void FinishUninstall() {
    RemoveShellItems();
    StartDelayedRemoval();
    ExitProgram(0);
}
