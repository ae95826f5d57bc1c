// The uninstaller's start.
#include "frame/ui/form.h"
#include "uninstaller/globals.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/window_units.h"

const ProgramDescriptor ThisProgram = {
    UninstallerFunctions, kUninstallerFunctionCount, &ProgramForm,
};

int32_t ProgramStart() {
    InitializeFrame();
    FileList = NewTextArray();
    SetCleanupRoutine(ProgramCleanup);
    LoadFirstWindow(kUninstallerWindow);
    RunMessageLoop();
    return 0;
}
