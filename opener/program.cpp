// The opener's start.
#include "frame/ui/form.h"
#include "frame/ui/window.h"
#include "opener/open_argument.h"

const ProgramDescriptor ThisProgram = {
    OpenerFunctions, 1,
};

int32_t ProgramStart() {
    InitializeFrame();
    InitializeWindows(&ProgramForm);
    LoadFirstWindow(0x52010001);
    RunMessageLoop();
    return 0;
}
