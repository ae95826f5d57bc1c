// The uninstall's checks and its work, in the order that lets a second run
// finish what a stopped one left.
#include "uninstaller/uninstall.h"
#include "frame/core/system.h"
#include "uninstaller/file_deletion.h"
#include "uninstaller/globals.h"
#include "uninstaller/process_shutdown.h"
#include "uninstaller/product_tables.h"
#include "uninstaller/self_removal.h"
#include "uninstaller/shell_cleanup.h"
#include "uninstaller/uninstall_log.h"
#include "uninstaller/work_report.h"

namespace {

// The checks before anything changes: kUninstallDone when the uninstall
// may begin, with the install directory held; else the refusal's code.
int32_t CheckBeforeUninstall() {
    switch (CheckInstallFolder()) {
    case kFolderHeld:
        return kUninstallDone;
    case kFolderShared:
        return kUninstallSharedFolder;
    case kNoInstallation:
        return kUninstallNoInstallation;
    case kFolderNotHeld:
        break;
    }
    return kUninstallFolderNotHeld;
}

// Unregistering a DLL takes a moment. One that has not finished in 30 s
// waits for what will not come (a box of its own in a session nobody sees,
// say): the uninstall goes on without it rather than wait until a
// deployment tool gives up on the whole run, and both DLLs together take a
// minute at most.
const uint32_t kRegsvr32LimitMs = 30000;

// The system's own regsvr32 with the DLL's exact path; false when it had to
// be stopped. The install directory's path ends with a backslash, and one
// more comes before the DLL's name: the system takes the two as one.
bool UnregisterDll(const wchar_t* name) {
    WidePath command = {};
    const wchar_t start[] = L"regsvr32 /s /u \"";
    AppendToPath(&command, start, lstrlenW(start));
    AppendToPath(&command, InstallDir.path.text, InstallDir.path.length);
    AppendToPath(&command, L"\\", 1);
    AppendToPath(&command, name, lstrlenW(name));
    AppendToPath(&command, L"\"", 1);
    uint32_t exitCode = 0;
    ChildEnding ending = RunSystemProgram("regsvr32.exe", command.text, kRegsvr32LimitMs, &exitCode);
    switch (ending) {
    case kChildEnded:
        Log(command.text, ": exit code ", Decimal(exitCode).text);
        break;
    case kChildStopped:
        Log(command.text, ": still running after ", Decimal(kRegsvr32LimitMs / 1000).text,
            " s, stopped: the unregistration of ", name, " did not complete");
        break;
    case kChildNotStarted:
        Log(command.text, ": could not be started (error ", Decimal(GetLastError()).text, ")");
        break;
    }
    ReleasePath(&command);
    return ending != kChildStopped;
}

void DeleteComRegistration() {
    for (const wchar_t* path : ComClassPaths) {
        bool deleted = DeleteRegistryItem(kLocalMachine, path);
        Log("registry HKEY_LOCAL_MACHINE\\", path, deleted ? ": deleted" : ": absent");
    }
}

WorkOutcome RunUninstallWork() {
    // A log written into the install directory moves out before the
    // directory goes.
    KeepLogOutOfInstallFolder();
    StopProcessesInside(InstallDir.path.text, ProductImageNames, kProductImageNameCount);
    ReportStage(kWorkUnderway);
    bool unregistered = true;
    for (const wchar_t* dll : ProductDlls)
        unregistered = UnregisterDll(dll) && unregistered;
    DeleteComRegistration();
    CollectFiles(&FileList);
    Log("files listed: ", Decimal(InventoryCount(&FileList)).text);
    DeleteListedFiles();
    // A folder held open stays until its last handle goes, deleted or not:
    // the listed folders are let go before they are removed.
    ReleaseInventory(&FileList);
    bool gone = FinishUninstall();
    WorkOutcome outcome = {kUninstallDone, !gone, !unregistered};
    if (!gone)
        outcome.exitCode = kUninstallDirectoryLeft;
    else if (!unregistered)
        outcome.exitCode = kUninstallDllUnfinished;
    ReportEnd(kWorkEnded, outcome);
    return outcome;
}

}  // namespace

int32_t RunCheckedUninstall() {
    int32_t refusal = CheckBeforeUninstall();
    if (refusal == kUninstallDone)
        return RunUninstallWork().exitCode;
    ReportEnd(kWorkRefused, WorkOutcome{refusal, false, false});
    return refusal;
}
