// The uninstall: the checks before it, and its work, which the window runs
// on a thread of its own (uninstall_window.h) and /S runs directly.
#pragma once

#include <stdint.h>

// The program's exit codes once it has tried an uninstall, in either mode.
enum UninstallExitCode {
    kUninstallDone = 0,             // the uninstall ran, and the install directory is gone
    kUninstallNoInstallation = 2,   // no npygplug.dll beside the program: nothing was changed
    kUninstallDirectoryLeft = 3,    // the uninstall ran, but what the log names (a file in use) kept the
                                    // install directory
    kUninstallSharedFolder = 4,     // the program stands in a folder that the system or the users depend
                                    // on: nothing was changed
    kUninstallFolderNotHeld = 5,    // the program's folder could not be opened as the one it stands in:
                                    // nothing was changed
    kUninstallDllUnfinished = 6,    // the uninstall ran, but a DLL's unregistration did not end within
                                    // its time and was stopped
    kUninstallFatalError = 1603,    // a fatal error, unattended; the code deployment tools read as failure
};

// The checks and, when they pass, the work: the product's processes, its
// DLLs, its COM registration, its files with their progress, its shell
// items, its installed-programs entries, its marker, and the install
// directory. Reports how it goes (work_report.h), a refusal too, and
// returns the exit code.
int32_t RunCheckedUninstall();
