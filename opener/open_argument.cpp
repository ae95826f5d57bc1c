#include "opener/open_argument.h"
#include "frame/core/command_arguments.h"

#include <shellapi.h>

LateBoundEntry OpenerFunctions[1] = {
    {"shell32.dll", "ShellExecuteExW", nullptr, nullptr},
};

// The shell's answer to opening file.
static OpenerExitCode OpenFile(const wchar_t* file) {
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof request;
    // The program ends right after the call: NOASYNC has the shell finish
    // handing the file over (a handler it starts on a thread of its own, a
    // DDE conversation) before it returns. FLAG_NO_UI: the opener shows
    // nothing and is mostly started by other programs, so a refusal is told
    // by the exit code alone, never by an error box or the dialog that asks
    // which program should open the file.
    request.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = file;
    request.lpParameters = L"";
    request.lpDirectory = L"";
    request.nShow = SW_SHOW;
    return CallSystemFunction<decltype(&ShellExecuteExW)>(OpenerFunctions[0], &request) ? kOpenerOpened
                                                                                         : kOpenerRefused;
}

// The command line is read as the system holds it: a name that the ANSI code
// page cannot hold would reach the program with '?' in its place. The
// argument goes to the shell untouched: opening whatever the user named is
// the whole job, so it is neither trimmed, quoted nor checked.
void OpenArgument() {
    OpenerExitCode code = kOpenerOpened;
    WideArgument first;
    if (FirstWideArgument(GetCommandLineW(), &first) && first.length > 0) {
        wchar_t* file = static_cast<wchar_t*>(AllocateBlock((first.length + 1) * sizeof(wchar_t)));
        lstrcpynW(file, first.start, first.length + 1);
        code = OpenFile(file);
        FreeBlock(file);
    }
    ExitProgram(code);
}
