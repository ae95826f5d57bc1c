// The process start-up code of every program on the frame.
#include "frame/base/base_state.h"
#include "frame/core/frame.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The heap first: the restriction of the DLL search names files by paths
    // on it.
    InitializeHeap();
    RestrictDllSearch();
    StartFrame(&ThisProgram);
    ProgramStart();
    ExitProgram(0);
}
