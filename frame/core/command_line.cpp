// The process's own command line, split as every command line is.
#include "frame/core/command_arguments.h"
#include "frame/core/frame.h"

void GetCommandArguments(TextArray* arguments) {
    TextArray split = SplitCommandArguments(GetCommandLineA());
    FreeTextArray(*arguments);
    *arguments = split;
}
