// The fatal error's box, which the ui hands the base.
#include "frame/ui/window.h"
#include "frame/base/base_state.h"

// Task-modal: every window of the program is disabled while the box shows,
// so that no click reaches a program that cannot go on.
static void ShowFatalErrorBox(const char* report) {
    MessageBoxA(nullptr, report, "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void ShowFatalErrorsInABox() {
    SetFatalErrorBox(ShowFatalErrorBox);
}
