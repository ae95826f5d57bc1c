#include "opener/open_argument.h"
#include "frame/core/command_arguments.h"

#include <shellapi.h>

TextArray ArgumentList;

LateBoundEntry OpenerFunctions[1] = {
    {"shell32.dll", "ShellExecuteA", nullptr, nullptr},
};

// The argument goes to the shell untouched: opening whatever the user named
// is the whole job, so it is neither trimmed, quoted nor checked.
void OpenArgument() {
    GetCommandArguments(&ArgumentList);
    if (TextArrayCount(ArgumentList) > 0) {
        Text first = TextArrayItem(ArgumentList, 1);
        if (CompareText(first, "") != 0) {
            CallSystemFunction<decltype(&ShellExecuteA)>(OpenerFunctions[0], nullptr, "open", first,
                                                         "", "", SW_SHOW);
        }
    }
    ExitProgram(0);
}

void ProgramCleanup() {
    FreeTextArray(ArgumentList);
}
