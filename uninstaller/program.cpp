// The uninstaller's start.
#include "uninstaller/globals.h"
#include "uninstaller/system_functions.h"

const ProgramDescriptor ThisProgram = {
    UninstallerFunctions, kUninstallerFunctionCount, nullptr,
};

int32_t ProgramStart() {
    InitializeFrame();
    FileList = NewTextArray();
    SetCleanupRoutine(ProgramCleanup);
    return 0;
}
