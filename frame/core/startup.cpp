// The process start-up code of every program on the frame.
#include "frame/core/frame.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RestrictDllSearch();
    StartFrame(&ThisProgram);
    ProgramStart();
    ExitProgram(0);
}
