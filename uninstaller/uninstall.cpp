// The whole uninstall, inside the confirm button's click: installation
// check, process shutdown, DLL unregistration, registry clean-up, inventory,
// deletion with progress, the shell items, the installed-programs entries,
// the installation's marker, and the hand-over to the removal of the install
// directory.
#include "uninstaller/uninstall.h"
#include "frame/core/system.h"
#include "frame/core/wide_path.h"
#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "uninstaller/installed_programs.h"
#include "uninstaller/localize.h"
#include "uninstaller/process_shutdown.h"
#include "uninstaller/product_tables.h"
#include "uninstaller/screen_refresh.h"
#include "uninstaller/self_removal.h"
#include "uninstaller/shared_folders.h"
#include "uninstaller/uninstall_log.h"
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
    Text marker = JoinTexts(InstallDir, kMarkerFile);
    bool found = FileExists(marker);
    FreeBlock(marker);
    Log("installation check: ", kMarkerFile, found ? " found" : " missing: nothing was changed");
    return found;
}

static bool RefusedAsShared() {
    if (!IsSharedFolder(InstallDir))
        return false;
    Log("refused: the install directory is, or holds, a folder that the system or the users share: "
        "nothing was changed");
    return true;
}

// Everything that the uninstall deletes is found from the program's own
// path: one that the ANSI code page cannot hold names no file, or another,
// and one that is cut names a folder above the program's.
static bool PathExact() {
    PathFit fit = ProgramPathFit();
    if (fit == kPathOutsideCodePage)
        Log("refused: the program's path cannot be written in the code page ", Decimal(AnsiCodePage).text,
            ": nothing was changed");
    if (fit == kPathCut)
        Log("refused: the program's path is longer than the ", Decimal(MAX_PATH - 1).text,
            " bytes of a path in the code page ", Decimal(AnsiCodePage).text, ": nothing was changed");
    return fit == kPathExact;
}

static void ShowRefusal(const char* text) {
    Show(kQuestionLabel, true);
    WriteShownText(kQuestionLabel, text);
}

static void StopProductProcesses() {
    StopProcessesInside(InstallDir, ProductImageNames, kProductImageNameCount);
}

// Unregistering a DLL takes a moment. One that has not finished in 30 s
// waits for what will not come (a box of its own in a session nobody sees,
// say): the uninstall goes on without it rather than wait until a
// deployment tool gives up on the whole run, and both DLLs together take a
// minute at most.
const uint32_t kRegsvr32LimitMs = 30000;

// The system's own regsvr32, waited for at most kRegsvr32LimitMs; false
// when it had to be stopped. The doubled backslash before the DLL name
// (InstallDir ends with one) is harmless to the system.
static bool UnregisterDll(const char* name) {
    Text command = JoinTexts("regsvr32 /s /u \"", InstallDir, "\\", name, "\"");
    uint32_t exitCode = 0;
    ChildEnding ending = RunSystemCommandWithin("regsvr32.exe", command, kShowNormal, kRegsvr32LimitMs, &exitCode);
    switch (ending) {
    case kChildEnded:
        Log(command, ": exit code ", Decimal(exitCode).text);
        break;
    case kChildStopped:
        Log(command, ": still running after ", Decimal(kRegsvr32LimitMs / 1000).text,
            " s, stopped: the unregistration of ", name, " did not complete");
        break;
    case kChildNotStarted:
        Log(command, ": could not be started (error ", Decimal(GetLastError()).text, ")");
        break;
    }
    FreeBlock(command);
    return ending != kChildStopped;
}

static void DeleteComRegistration() {
    for (const char* path : ComClassPaths) {
        bool deleted = DeleteRegistryItem(kLocalMachine, path);
        Log("registry HKEY_LOCAL_MACHINE\\", path, deleted ? ": deleted" : ": absent");
    }
}

static void LogNotDeleted(const wchar_t* relative) {
    Log("not deleted: ", InstallDir, relative, " (error ", Decimal(GetLastError()).text, ")");
}

void SetProgress(int32_t percent) {
    WriteProperty(kUninstallerWindow, kProgressFill, kPropertyWidth, ToInt(percent * 4.0));
    WriteProgressValue(kUninstallerWindow, kProgressFill, percent);
}

int32_t FileProgress(int32_t index, int32_t count) {
    // Stored, so that a 32-bit build's wider floating-point registers round
    // both values to doubles as the 64-bit build does.
    volatile double step = 100.0 / count;
    volatile double product = index * step;
    return ToInt(product);
}

// The label shows the name as the code page can.
static void ShowFileName(const wchar_t* relative) {
    Text shown = AnsiText(relative);
    WriteProperty(kUninstallerWindow, kProgressText, kTextProperty, shown);
    FreeBlock(shown);
}

// Every listed file goes, as far as it can, by the name the file system
// holds; its path below the install directory and the fill are shown
// whether or not it went. Esc or the system close command may have
// destroyed the window during the inventory: the uninstall then finishes
// without it. Small files go faster than a screen shows their names, and
// drawing a name costs more than deleting its file: a name is drawn once
// the last one drawn has been up for a refresh, and the first and last
// files' always. The fill, which changes a hundred times at most, follows
// every file. What other programs send the window is answered as often;
// the user's input waits in the queue.
//
// The marker is shown at its place but goes last of all (RemoveMarker): a
// run that is stopped part way leaves an installation that a second run
// recognises and removes.
void DeleteListedFiles() {
    int32_t count = PathListCount(&FileList);
    WidePath path = {};
    WidePath directory = {};
    AppendAnsiToPath(&directory, InstallDir);
    MakeLiteralPath(directory.text, &path);
    ReleasePath(&directory);
    AppendToPath(&path, L"\\", 1);
    const int32_t below = path.length;
    WidePath marker = {};
    AppendAnsiToPath(&marker, kMarkerFile);
    RefreshClock refresh = StartRefreshClock();
    for (int32_t i = 1; i <= count; i++) {
        const wchar_t* relative = PathListItem(&FileList, i);
        if (CompareStringOrdinal(relative, -1, marker.text, -1, TRUE) != CSTR_EQUAL) {
            AppendToPath(&path, relative, lstrlenW(relative));
            if (!RemoveFile(path.text))
                LogNotDeleted(relative);
            CutPath(&path, below);
        }
        bool due = RefreshDue(&refresh);
        if (due)
            AnswerSentMessages();
        if (!IsWindowLoaded(kUninstallerWindow))
            continue;
        if (due || i == count)
            ShowFileName(relative);
        SetProgress(FileProgress(i, count));
    }
    ReleasePath(&marker);
    ReleasePath(&path);
}

// The last change of all: until it goes, a second run finds the
// installation and finishes what a stopped one left.
static void RemoveMarker() {
    WidePath marker = {};
    AppendAnsiToPath(&marker, InstallDir);
    AppendAnsiToPath(&marker, kMarkerFile);
    if (RemoveFile(marker.text))
        Log("installation marker removed: ", marker.text);
    else
        Log("not deleted: ", marker.text, " (error ", Decimal(GetLastError()).text, ")");
    ReleasePath(&marker);
}

static void RemoveSubdirectory(const wchar_t* name) {
    WidePath path = {};
    AppendAnsiToPath(&path, InstallDir);
    AppendToPath(&path, name, lstrlenW(name));
    if (GetFileAttributesW(path.text) != INVALID_FILE_ATTRIBUTES && !RemoveDirectoryTree(path.text))
        LogNotDeleted(name);
    ReleasePath(&path);
}

// What both runs do once the installation is found and the product's
// processes are stopped, up to the removal of the install directory;
// false when a DLL's unregistration did not complete.
static bool RemoveProduct() {
    bool unregistered = true;
    for (const char* dll : ProductDlls)
        unregistered = UnregisterDll(dll) && unregistered;
    DeleteComRegistration();
    CollectFiles(&InstallDir);
    Log("files listed: ", Decimal(PathListCount(&FileList)).text);
    DeleteListedFiles();
    RemoveSubdirectory(L"codecs");
    RemoveSubdirectory(L"skin");
    RemoveShellItems();
    // As late as the marker allows: while anything of the product is left,
    // the system's list offers to remove it.
    RemoveInstalledProgramsEntries();
    RemoveMarker();
    return unregistered;
}

void RunUninstall() {
    if (UninstallRunning)
        return;
    UninstallRunning = true;
    Show(kQuestionLabel, false);
    Show(kProgressBackground, true);
    // Checked before anything changes: the uninstall empties and removes
    // the whole directory.
    if (!PathExact()) {
        ShowRefusal(kPathNotExactText);
        UninstallRunning = false;
        return;
    }
    if (RefusedAsShared()) {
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
    if (!PathExact())
        return kSilentPathNotExact;
    if (RefusedAsShared())
        return kSilentSharedFolder;
    if (!InstallationFound())
        return kSilentNoInstallation;
    StopProductProcesses();
    bool unregistered = RemoveProduct();
    if (!RemoveInstallDirectory())
        return kSilentDirectoryLeft;
    return unregistered ? kSilentDone : kSilentDllUnfinished;
}
