// The program's command line, split into arguments by the shell's plain rules.
#pragma once

#include "frame/text/text.h"

// The arguments of commandLine after the program path, in order; an empty
// argument is a null item.
TextArray SplitCommandArguments(const char* commandLine);

// Replaces the array in *arguments (released with its items) by the
// arguments of the process's command line.
void GetCommandArguments(TextArray* arguments);
