// The opener's work, done by its window's created event.
#pragma once

#include "frame/core/frame.h"

extern LateBoundEntry OpenerFunctions[1];

// The opener's exit codes (README, "opener").
enum OpenerExitCode : int32_t {
    kOpenerOpened = 0,   // the shell opened the file, or no file was named
    kOpenerRefused = 1,  // the shell could not open it
};

// Hands the first argument of the process's command line to the shell with
// the verb "open" and ends the program with kOpenerOpened or kOpenerRefused;
// without a first argument, or with an empty one, it only ends it, with
// kOpenerOpened.
void OpenArgument();
