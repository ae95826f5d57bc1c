// The opener's work, done by its window's created event.
#pragma once

#include "frame/core/frame.h"
#include "frame/text/text.h"

extern TextArray ArgumentList;  // the command-line arguments, in order
extern LateBoundEntry OpenerFunctions[1];

// Hands the first argument to the shell with the verb "open" and ends the
// program; without a first argument, or with an empty one, it only ends it.
void OpenArgument();

void ProgramCleanup();
