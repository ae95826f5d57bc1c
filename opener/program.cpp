// The opener's start.
#include "frame/ui/form.h"
#include "frame/ui/window.h"
#include "opener/open_argument.h"
#include "opener/opener_units.h"

const ProgramDescriptor ThisProgram = {
    OpenerFunctions, 1,
};

int32_t ProgramStart() {
    InitializeFrame();
    InitializeWindows(&ProgramForm);
    LoadFirstWindow(kOpenerWindow);
    RunMessageLoop();
    return 0;
}
