// The endings of a program: returning from its start, ExitProgram and the
// fatal error share one tidy-up.
#pragma once

#include <stdint.h>

// The program's own clean-up routine, run once by the tidy-up of whichever
// ending comes; the last one set counts.
void SetCleanupRoutine(void (*routine)());

// Runs the tidy-up and ends the process with code.
[[noreturn]] void ExitProgram(int32_t code);

// The code the process ends with, for the clean-up routine: the one given
// to ExitProgram (0 when the program's start returns).
int32_t ProgramExitCode();
