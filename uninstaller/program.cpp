// The uninstaller's start.
#include "frame/ui/form.h"
#include "uninstaller/globals.h"
#include "uninstaller/program_switches.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall.h"
#include "uninstaller/uninstall_log.h"
#include "uninstaller/window_units.h"

const ProgramDescriptor ThisProgram = {
    UninstallerFunctions, kUninstallerFunctionCount,
};

int32_t ProgramStart() {
    InitializeFrame();
    InitializeWindows(&ProgramForm);
    SetCleanupRoutine(ProgramCleanup);
    ProgramSwitches switches = ReadProgramSwitches(GetCommandLineW());
    OpenUninstallLog(switches);
    bool silent = switches.silent;
    FreeProgramSwitches(&switches);
    // Unattended, as deployment tools run it: no window, no message box, and
    // the program ends when the work is done, with a code that tells how it
    // went (a fatal error too, with one that scripts and deployment tools
    // read as failure).
    if (silent)
        SendFatalErrorsToDebugger();
    SetFatalErrorEnding(silent ? kSilentFatalError : -1, LogFatalError);
    ReadMachineAndPlace();
    LogProgramStart();
    if (silent)
        ExitProgram(RunSilentUninstall());
    LoadFirstWindow(kUninstallerWindow);
    RunMessageLoop();
    return 0;
}
