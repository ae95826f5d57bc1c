// The frame program that in-process tests run as.
#pragma once

#include "frame/core/frame.h"

enum TestFunction {
    kTestGetSystemDefaultLCID,  // named library without extension
    kTestLstrlenA,              // default libraries, found in the first
    kTestStrCmpNIA,             // default libraries, found in the last
    kTestUnloadedLibrary,       // a library nothing else loads
    kTestFunctionCount
};

extern LateBoundEntry TestFunctions[kTestFunctionCount];
extern const ProgramDescriptor TestProgram;
extern const char* const kUnloadedLibrary;
