// The core's own state, one per process. Frame code only (and its tests).
#pragma once

#include "frame/core/frame.h"

struct FrameState {
    const ProgramDescriptor* program;
    char programDirectory[MAX_PATH];
    char executableName[MAX_PATH];
    wchar_t* startDirectory;  // current when the program started; a block of the frame's
    bool oleInitialized;
};

extern FrameState Frame;

void SplitModulePath(const char* path, char* directory, char* name);
void MakeProgramDirectoryCurrent();
void ReleaseLateBoundLibraries();
// The fatal error of a system function that no library holds: library's
// function, or with a null or empty library one of the default libraries'.
[[noreturn]] void ReportMissingFunction(const char* library, const char* function);
