/*
 * Lists by name the system functions that the uninstaller binds late.
 */
#include "uninstaller/system_functions.h"

// Rows keep the order of UninstallerFunction, so an enumerator indexes its own function:
// kOpenProcess is 5, and row 5, counted from 0, names OpenProcess.
LateBoundEntry UninstallerFunctions[kUninstallerFunctionCount] = {
    {"kernel32", "GetSystemDefaultLCID", nullptr, nullptr},
    {"", "CreateToolhelp32Snapshot", nullptr, nullptr},
    {"", "Process32FirstW", nullptr, nullptr},
    {"", "CloseHandle", nullptr, nullptr},
    {"", "Process32NextW", nullptr, nullptr},
    {"", "OpenProcess", nullptr, nullptr},
    {"", "TerminateProcess", nullptr, nullptr},
    {"shell32.dll", "SHGetSpecialFolderLocation", nullptr, nullptr},
    {"shell32.dll", "SHGetPathFromIDListW", nullptr, nullptr},
};
