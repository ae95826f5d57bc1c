// The uninstaller's global values, released by its clean-up routine.
#pragma once

#include "frame/core/wide_path.h"
#include "frame/text/text.h"

extern uint32_t LocaleId;      // the system default locale, read once at start
extern uint32_t AnsiCodePage;  // the system's ANSI code page, read with it
extern Text InstallDir;        // the program's directory with one trailing backslash
extern Text SelfName;          // the program's executable file name
// Every file of the installation, by the name the file system holds, as its
// path below InstallDir (codecs\h264.ax): the names that are deleted.
extern PathList FileList;

// Reads the machine's locale and code page (LocaleId, AnsiCodePage) and the
// program's place (InstallDir, SelfName).
void ReadMachineAndPlace();

// Every ending's but a fatal error's: the log's last line, with the code the
// program ends with, and the globals released.
void ProgramCleanup();
