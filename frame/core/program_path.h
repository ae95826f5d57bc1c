// Where a UTF-16 command line's arguments start. Frame code only.
#pragma once

// The place right after the program's path at the start of commandLine, by
// Windows' rule (CommandLineToArgvW's): from a double quote to the next one,
// or else up to the first space or tab; no escapes.
const wchar_t* SkipProgramPath(const wchar_t* commandLine);
