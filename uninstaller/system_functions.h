// The system functions that the uninstaller binds late, by name, on first use.
#pragma once

#include "frame/core/frame.h"

enum UninstallerFunction {
    kGetSystemDefaultLCID,
    kCreateToolhelp32Snapshot,
    kProcess32FirstW,
    kCloseHandle,
    kProcess32NextW,
    kOpenProcess,
    kTerminateProcess,
    kSHGetSpecialFolderLocation,
    kSHGetPathFromIDListW,
    kUninstallerFunctionCount
};

extern LateBoundEntry UninstallerFunctions[kUninstallerFunctionCount];
