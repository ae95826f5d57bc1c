// The fatal error's box, which the ui hands the base.
#include "frame/ui/window.h"
#include "frame/base/base_state.h"

// The thread that runs the windows.
static DWORD WindowThread;

static BOOL CALLBACK DisableWindow(HWND window, LPARAM) {
    EnableWindow(window, FALSE);
    return TRUE;
}

// Task-modal: every window of the program is disabled while the box shows,
// so that no click reaches a program that cannot go on. The box disables
// its own thread's windows; met on another thread (the work beside the
// window), the error disables the windows' thread's as well.
static void ShowFatalErrorBox(const char* report) {
    if (GetCurrentThreadId() != WindowThread)
        EnumThreadWindows(WindowThread, DisableWindow, 0);
    MessageBoxA(nullptr, report, "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void ShowFatalErrorsInABox() {
    WindowThread = GetCurrentThreadId();
    SetFatalErrorBox(ShowFatalErrorBox);
}
