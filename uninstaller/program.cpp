// The uninstaller's start.
#include "frame/ui/form.h"
#include "uninstaller/globals.h"
#include "uninstaller/silent_switch.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall.h"
#include "uninstaller/window_units.h"

const ProgramDescriptor ThisProgram = {
    UninstallerFunctions, kUninstallerFunctionCount,
};

int32_t ProgramStart() {
    InitializeFrame();
    InitializeWindows(&ProgramForm);
    FileList = NewTextArray();
    SetCleanupRoutine(ProgramCleanup);
    // Unattended, as deployment tools run it: no window, no message box, and
    // the program ends when the work is done, with a code that tells how it
    // went.
    if (HasSilentSwitch(GetCommandLineA())) {
        SendFatalErrorsToDebugger();
        ExitProgram(RunSilentUninstall());
    }
    LoadFirstWindow(kUninstallerWindow);
    RunMessageLoop();
    return 0;
}
