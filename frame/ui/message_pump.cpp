#include "frame/ui/message_pump.h"
#include "frame/events.h"

void DispatchFrameMessage(MSG* message) {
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
