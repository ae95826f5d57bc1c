// The uninstaller's start and end.
#include "frame/ui/form.h"
#include "uninstaller/globals.h"
#include "uninstaller/program_switches.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall.h"
#include "uninstaller/uninstall_log.h"
#include "uninstaller/uninstall_window.h"
#include "uninstaller/window_units.h"

const ProgramDescriptor ThisProgram = {
    UninstallerFunctions, kUninstallerFunctionCount,
};

// Every ending's but a fatal error's: the log's last line, with the code the
// program ends with, and the globals released.
static void ProgramCleanup() {
    LogExit(ProgramExitCode());
    ReleaseGlobals();
}

int32_t ProgramStart() {
    InitializeFrame();
    InitializeWindows(&ProgramForm);
    SetCleanupRoutine(ProgramCleanup);
    ProgramSwitches switches = ReadProgramSwitches(GetCommandLineW());
    ReadMachineAndPlace();
    OpenUninstallLog(switches);
    bool silent = switches.silent;
    FreeProgramSwitches(&switches);
    // Unattended, as deployment tools run it: no window, no message box, and
    // the program ends when the work is done, with a code that tells how it
    // went (a fatal error too, with one that scripts and deployment tools
    // read as failure).
    if (silent)
        SendFatalErrorsToDebugger();
    SetFatalErrorEnding(silent ? kUninstallFatalError : -1, LogFatalError);
    LogProgramStart();
    if (silent)
        ExitProgram(RunCheckedUninstall());
    LoadFirstWindow(kUninstallerWindow);
    RunMessageLoop();
    // The window has gone; an uninstall that has begun goes on to its end.
    ExitProgram(AwaitUninstallWork());
}
