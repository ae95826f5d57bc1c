// Waiting without keeping anyone waiting: while the program works or waits,
// what other threads and programs send its windows (the system, screen
// readers' WM_GETOBJECT, a probe's WM_NULL) is answered, while what sits in
// the queue, the user's input among it, stays there untouched for the
// program's next look at its messages.
#include "frame/core/system.h"

namespace {

// The message-only window through which COM hands this thread the calls of
// other processes, a screen reader's among them: null until COM has made
// one.
HWND ComCallWindow() {
    DWORD thread = GetCurrentThreadId();
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
        char name[32];
        if (GetWindowThreadProcessId(window, nullptr) == thread && GetClassNameA(window, name, sizeof name) &&
            CompareStringA(LOCALE_INVARIANT, 0, name, 21, "OleMainThreadWndClass", 21) == CSTR_EQUAL)
            return window;
    }
    return nullptr;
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
