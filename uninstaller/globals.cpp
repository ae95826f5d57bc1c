#include "uninstaller/globals.h"
#include "frame/core/frame.h"

uint32_t LocaleId;
uint32_t AnsiCodePage;
Text InstallDir;
Text SelfName;
TextArray FileList;

void ProgramCleanup() {
    if (InstallDir)
        FreeBlock(InstallDir);
    if (SelfName)
        FreeBlock(SelfName);
    FreeTextArray(FileList);
}
