#include "uninstaller/globals.h"
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall_log.h"

uint32_t LocaleId;
uint32_t AnsiCodePage;
Text InstallDir;
Text SelfName;
PathList FileList;

void ReadMachineAndPlace() {
    LocaleId = CallSystemFunction<decltype(&GetSystemDefaultLCID)>(UninstallerFunctions[kGetSystemDefaultLCID]);
    AnsiCodePage = GetACP();
    Text directory = RunDirectory();
    InstallDir = JoinTexts(directory, "\\");
    FreeBlock(directory);
    SelfName = ExecutableName();
}

void ProgramCleanup() {
    LogExit(ProgramExitCode());
    if (InstallDir)
        FreeBlock(InstallDir);
    if (SelfName)
        FreeBlock(SelfName);
    ReleasePathList(&FileList);
}
