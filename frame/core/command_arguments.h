// A UTF-16 command line split into arguments by the shell's plain rules, read
// in place.
#pragma once

#include <stdint.h>

// One argument of a UTF-16 command line, read in place: the line is neither
// copied nor changed, and the argument is not zero-terminated there.
struct WideArgument {
    const wchar_t* start;
    int32_t length;       // in UTF-16 code units; 0 for an empty quoted argument
    const wchar_t* next;  // where the scan goes on
};

// The first argument of commandLine after the program path; false when it
// has none.
bool FirstWideArgument(const wchar_t* commandLine, WideArgument* argument);
// Moves *argument on to the argument after it; false (and *argument
// unchanged) when there is none.
bool NextWideArgument(WideArgument* argument);
