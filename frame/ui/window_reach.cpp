// A loaded window reached from the program's code: closed as the user
// closes it, or told from another thread that something changed.
#include "frame/ui/window_model.h"

static HWND LoadedWindow(uint32_t number) {
    WindowTemplate* window = FindWindowTemplate(number);
    return window && window->loaded ? window->loaded[0].control : nullptr;
}

void UnloadWindow(uint32_t window) {
    HWND hwnd = LoadedWindow(window);
    if (hwnd)
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
}

WindowNotifier NotifierOf(uint32_t window) {
    WindowNotifier notifier = {LoadedWindow(window)};
    return notifier;
}

// Posted, never sent: the thread that tells waits for nothing, and the
// event runs when the window's thread next looks at its messages. A window
// that has gone takes no message.
void NotifyWindow(WindowNotifier notifier) {
    if (notifier.window)
        PostMessageA(notifier.window, kNotifyMessage, 0, 0);
}
