#include "opener/open_argument.h"
#include "frame/core/command_arguments.h"

#include <shellapi.h>

LateBoundEntry OpenerFunctions[1] = {
    {"shell32.dll", "ShellExecuteW", nullptr, nullptr},
};

// The command line is read as the system holds it: a name that the ANSI code
// page cannot hold would reach the program with '?' in its place. The
// argument goes to the shell untouched: opening whatever the user named is
// the whole job, so it is neither trimmed, quoted nor checked.
void OpenArgument() {
    WideArgument first;
    if (FirstWideArgument(GetCommandLineW(), &first) && first.length > 0) {
        wchar_t* file = static_cast<wchar_t*>(AllocateBlock((first.length + 1) * sizeof(wchar_t)));
        lstrcpynW(file, first.start, first.length + 1);
        CallSystemFunction<decltype(&ShellExecuteW)>(OpenerFunctions[0], nullptr, L"open", file, L"", L"",
                                                     SW_SHOW);
        FreeBlock(file);
    }
    ExitProgram(0);
}
