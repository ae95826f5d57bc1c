#include "uninstaller/silent_switch.h"
#include "frame/core/command_arguments.h"

bool HasSilentSwitch(const char* commandLine) {
    TextArray arguments = SplitCommandArguments(commandLine);
    bool found = false;
    for (int32_t i = 1; i <= TextArrayCount(arguments) && !found; i++) {
        const char* argument = TextArrayItem(arguments, i);
        found = CompareText(argument, "/S") == 0 || CompareText(argument, "/s") == 0;
    }
    FreeTextArray(arguments);
    return found;
}
