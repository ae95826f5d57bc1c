// The core's own state, one per process. Frame code only (and its tests).
#pragma once

#include "frame/core/frame.h"
#include "frame/core/wide_path.h"

struct FrameState {
    const ProgramDescriptor* program;
    WidePath programFile;     // the program's own file, as the system named it at start
    int32_t programName;      // where its name begins in programFile
    wchar_t* startDirectory;  // current when the program started; a block of the frame's
    bool oleInitialized;
};

extern FrameState Frame;

void MakeProgramDirectoryCurrent();
void ReleaseLateBoundLibraries();
// The fatal error of a system function that no library holds: library's
// function, or with a null or empty library one of the default libraries'.
[[noreturn]] void ReportMissingFunction(const char* library, const char* function);
