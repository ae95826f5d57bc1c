// The opener's start.
#include "frame/frame.h"
#include "frame/text/text.h"

TextArray ArgumentList;

static LateBoundEntry OpenerFunctions[] = {
    {"shell32.dll", "ShellExecuteA", nullptr, nullptr},
};

const ProgramDescriptor ThisProgram = {
    OpenerFunctions, 1, nullptr,
};

static void ProgramCleanup() {
    FreeTextArray(ArgumentList);
}

int32_t ProgramStart() {
    InitializeFrame();
    ArgumentList = NewTextArray();
    SetCleanupRoutine(ProgramCleanup);
    return 0;
}
