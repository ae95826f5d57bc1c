// The whole uninstall, inside the confirm button's click: installation
// check, process shutdown, DLL unregistration, registry clean-up, inventory,
// deletion with progress, the installed-programs entries, and the hand-over
// to the shell clean-up.
#include "uninstaller/uninstall.h"
#include "frame/core/system.h"
#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "uninstaller/installed_programs.h"
#include "uninstaller/localize.h"
#include "uninstaller/process_shutdown.h"
#include "uninstaller/product_tables.h"
#include "uninstaller/screen_refresh.h"
#include "uninstaller/shared_folders.h"
#include "uninstaller/shell_cleanup.h"
#include "uninstaller/window_handlers.h"
#include "uninstaller/window_units.h"

// The inventory lets messages through, so the confirm button can be
// clicked again while an uninstall runs; that click is ignored.
static bool UninstallRunning;

static void Show(uint32_t unit, bool visible) {
    WriteProperty(kUninstallerWindow, unit, kPropertyVisible, visible ? 1 : 0);
}

static bool InstallationFound() {
    Text marker = JoinTexts(InstallDir, "npygplug.dll");
    bool found = FileExists(marker);
    FreeBlock(marker);
    return found;
}

static void ShowRefusal(const char* text) {
    Show(kQuestionLabel, true);
    WriteShownText(kQuestionLabel, text);
}

static void StopProductProcesses() {
    for (const char* name : ProductImageNames)
        KillProcess(FindProcessId(name));
}

// The system's own regsvr32, waited for. The doubled backslash before the
// DLL name (InstallDir ends with one) is harmless to the system.
static void UnregisterDll(const char* name) {
    Text command = JoinTexts("regsvr32 /s /u \"", InstallDir, "\\", name, "\"");
    RunSystemCommand("regsvr32.exe", command, true, kShowNormal);
    FreeBlock(command);
}

static void DeleteComRegistration() {
    for (const char* path : ComClassPaths)
        DeleteRegistryItem(kLocalMachine, path);
}

void SetProgress(int32_t percent) {
    WriteProperty(kUninstallerWindow, kProgressFill, kPropertyWidth, ToInt(percent * 4.0));
}

int32_t FileProgress(int32_t index, int32_t count) {
    // Stored, so that a 32-bit build's wider floating-point registers round
    // both values to doubles as the 64-bit build does.
    volatile double step = 100.0 / count;
    volatile double product = index * step;
    return ToInt(product);
}

static void ShowFileName(const char* path) {
    Text relative = ReplaceText(path, InstallDir, "", 1, kReplaceAll, false);
    WriteProperty(kUninstallerWindow, kProgressText, kTextProperty, relative);
    FreeBlock(relative);
}

// Every listed file goes, as far as it can; its path below the install
// directory and the fill are shown whether or not it went. Esc or the
// system close command may have destroyed the window during the inventory:
// the uninstall then finishes without it. Small files go faster than a
// screen shows their names, and drawing a name costs more than deleting
// its file: a name is drawn once the last one drawn has been up for a
// refresh, and the first and last files' always. The fill, which changes a
// hundred times at most, follows every file.
void DeleteListedFiles() {
    int32_t count = TextArrayCount(FileList);
    RefreshClock names = StartRefreshClock();
    for (int32_t i = 1; i <= count; i++) {
        Text path = TextArrayItem(FileList, i);
        RemoveFile(path);
        if (!IsWindowLoaded(kUninstallerWindow))
            continue;
        if (RefreshDue(&names) || i == count)
            ShowFileName(path);
        SetProgress(FileProgress(i, count));
    }
}

static void RemoveSubdirectory(const char* name) {
    Text path = JoinTexts(InstallDir, name);
    RemoveDirectoryTree(path);
    FreeBlock(path);
}

// What both runs do once the installation is found and the product's
// processes are stopped, up to the shell clean-up.
static void RemoveProduct() {
    UnregisterDll("npygplug.dll");
    UnregisterDll("ygctl.dll");
    DeleteComRegistration();
    CollectFiles(&InstallDir);
    DeleteListedFiles();
    RemoveSubdirectory("codecs");
    RemoveSubdirectory("skin");
    RemoveInstalledProgramsEntries();
}

void RunUninstall() {
    if (UninstallRunning)
        return;
    UninstallRunning = true;
    Show(kQuestionLabel, false);
    Show(kProgressBackground, true);
    // Checked before anything changes: the uninstall empties and removes
    // the whole directory.
    if (IsSharedFolder(InstallDir)) {
        ShowRefusal(kSharedFolderText);
        UninstallRunning = false;
        return;
    }
    if (!InstallationFound()) {
        ShowRefusal(kDirectoryErrorText);
        UninstallRunning = false;
        return;
    }
    StopProductProcesses();
    Show(kCancelButton, false);
    Show(kProgressText, true);
    Show(kProgressFill, true);
    RemoveProduct();
    FinishUninstall();
}

int32_t RunSilentUninstall() {
    ReadMachineAndPlace();
    if (IsSharedFolder(InstallDir))
        return kSilentSharedFolder;
    if (!InstallationFound())
        return kSilentNoInstallation;
    StopProductProcesses();
    RemoveProduct();
    RemoveShellItems();
    return StartDelayedRemoval() ? kSilentDone : kSilentNoDelayedRemoval;
}
