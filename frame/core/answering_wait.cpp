// Waiting without keeping anyone waiting: while the program works or waits,
// what other threads and programs send its windows (the system, screen
// readers' WM_GETOBJECT, a probe's WM_NULL) is answered, while what sits in
// the queue, the user's input among it, stays there untouched for the
// program's next look at its messages.
#include "frame/core/system.h"

namespace {

// The message-only window through which COM hands this thread the calls of
// other processes, a screen reader's among them: null until COM has made
// one. Kept once found; until then looked for four times a second at most,
// as the search goes through every message-only window of the desktop.
HWND FindComCallWindow() {
    DWORD thread = GetCurrentThreadId();
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
        // The class's name, whatever may follow it.
        char name[32] = "";
        if (GetWindowThreadProcessId(window, nullptr) != thread || !GetClassNameA(window, name, sizeof name))
            continue;
        name[21] = 0;
        if (lstrcmpA(name, "OleMainThreadWndClass") == 0)
            return window;
    }
    return nullptr;
}

HWND ComCallWindow() {
    static HWND found;
    static DWORD lastLook;
    if (found && IsWindow(found))
        return found;
    DWORD now = GetTickCount();
    if (lastLook != 0 && now - lastLook < 250)
        return nullptr;
    lastLook = now ? now : 1;
    found = FindComCallWindow();
    return found;
}

}  // namespace

// PM_QS_SENDMESSAGE: the sent messages are handled inside the call, and no
// other posted message or input is taken from the queue or even looked at.
// COM posts the calls that come from other processes, as a screen reader's
// reading of the progress: those are answered too.
void AnswerSentMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    HWND calls = ComCallWindow();
    while (calls && PeekMessageW(&message, calls, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// A sent message ends the wait early; the queue is also looked at every
// 100 ms, so that the system never takes the window for one that hangs.
bool WaitAnswering(HANDLE object, uint32_t limitMs) {
    const DWORD kSlice = 100;
    DWORD start = GetTickCount();
    for (;;) {
        AnswerSentMessages();
        DWORD elapsed = GetTickCount() - start;
        if (limitMs != kWaitWithoutLimit && elapsed >= limitMs)
            return WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
        DWORD slice = limitMs != kWaitWithoutLimit && limitMs - elapsed < kSlice ? limitMs - elapsed : kSlice;
        DWORD woken = MsgWaitForMultipleObjects(1, &object, FALSE, slice, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken == WAIT_FAILED)
            return false;
    }
}
