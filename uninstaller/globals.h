// The uninstaller's global values, released by its clean-up routine.
#pragma once

#include "frame/text/text.h"

extern uint32_t LocaleId;      // the system default locale, read once at start
extern uint32_t AnsiCodePage;  // the system's ANSI code page, read with it
extern Text InstallDir;        // the program's directory with one trailing backslash
extern Text SelfName;          // the program's executable file name
extern TextArray FileList;     // every file of the installation, full paths

void ProgramCleanup();
