// The opener's work, done by its window's created event.
#pragma once

#include "frame/core/frame.h"

extern LateBoundEntry OpenerFunctions[1];

// Hands the first argument of the process's command line to the shell with
// the verb "open" and ends the program; without a first argument, or with an
// empty one, it only ends it.
void OpenArgument();
