// The message loop and ProcessEvents share one translation and dispatch.
#include "frame/ui/message_pump.h"
#include "frame/ui/window_input.h"
#include "frame/ui/window_model.h"

void DispatchFrameMessage(MSG* message) {
    if (HandleWindowInput(message))
        return;
    TranslateMessage(message);
    DispatchMessageA(message);
}

void ProcessEvents() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            break;
        DispatchFrameMessage(&message);
    }
}

// Ends with the quit message that the last window's destruction posts.
void RunMessageLoop() {
    QuitWithLastWindow();
    if (!AnyWindowLoaded())
        return;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchFrameMessage(&message);
}
