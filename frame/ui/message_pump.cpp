// The message loop: each message translated and dispatched after the form
// windows' own input (window_input.h).
#include "frame/ui/window_input.h"
#include "frame/ui/window_model.h"

// Ends with the quit message that the last window's destruction posts.
void RunMessageLoop() {
    QuitWithLastWindow();
    if (!AnyWindowLoaded())
        return;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (HandleWindowInput(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
