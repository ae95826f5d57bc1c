/*
 * Describes the test program to the frame by its late-bound functions, whose rows must keep the
 * order of the TestFunction enumerators.
 */
#include "tests/harness/test_program.h"

const char* const kUnloadedLibrary = "cabinet.dll";

LateBoundEntry TestFunctions[kTestFunctionCount] = {
    {"kernel32", "GetSystemDefaultLCID", nullptr, nullptr},
    {"", "lstrlenA", nullptr, nullptr},
    {"", "StrCmpNIA", nullptr, nullptr},
    {kUnloadedLibrary, "DllGetVersion", nullptr, nullptr},
};

const ProgramDescriptor TestProgram = {TestFunctions, kTestFunctionCount};
