// The process's own command line, split as every command line is.
#include "frame/command_arguments.h"
#include "frame/frame.h"

void GetCommandArguments(TextArray* arguments) {
    TextArray split = SplitCommandArguments(GetCommandLineA());
    FreeTextArray(*arguments);
    *arguments = split;
}
