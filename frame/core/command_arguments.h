// A command line split into arguments by the shell's plain rules, in the ANSI
// code page or as the system holds it (UTF-16).
#pragma once

#include "frame/text/text.h"

// The arguments of commandLine after the program path, in order; an empty
// argument is a null item.
TextArray SplitCommandArguments(const char* commandLine);

// One argument of a UTF-16 command line, read in place: the line is neither
// copied nor changed, and the argument is not zero-terminated there.
struct WideArgument {
    const wchar_t* start;
    int32_t length;       // in UTF-16 code units; 0 for an empty quoted argument
    const wchar_t* next;  // where the scan goes on
};

// The first argument of commandLine after the program path; false when it
// has none. The arguments are those that SplitCommandArguments gives for the
// same line in a code page that holds it.
bool FirstWideArgument(const wchar_t* commandLine, WideArgument* argument);
// Moves *argument on to the argument after it; false (and *argument
// unchanged) when there is none.
bool NextWideArgument(WideArgument* argument);
