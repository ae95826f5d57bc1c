// The three endings of a program share one tidy-up.
#include "frame/frame_state.h"
#include "frame/ui/form.h"

#include <ole2.h>

void RunExitTidyUp() {
    ReleaseWindowTemplates();

    // Unregistered before it runs, so that it runs at most once even when it
    // ends the program itself.
    void (*cleanup)() = Frame.cleanupRoutine;
    Frame.cleanupRoutine = nullptr;
    if (cleanup)
        cleanup();

    ReleaseLateBoundLibraries();

    if (Frame.oleInitialized) {
        Frame.oleInitialized = false;
        OleUninitialize();
    }
}

void ExitProgram(int32_t code) {
    RunExitTidyUp();
    ExitProcess(static_cast<UINT>(code));
}
