// Input that a form window handles for all its controls before the message
// is dispatched: a press drags the window, Esc closes it, Tab and Shift+Tab
// move the focus, and the first key turns the keyboard cues on.
#include "frame/ui/window_input.h"
#include "frame/ui/control_kind.h"
#include "frame/ui/keyboard_cues.h"

namespace {

bool WindowFlag(HWND window, int32_t property) {
    return WindowKind.read(window, property) != 0;
}

// Exactly as a press on a caption: the system's own move follows the
// pointer until the button is released.
void StartWindowMove(HWND window) {
    ReleaseCapture();
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, static_cast<LPARAM>(GetMessagePos()));
}

// To the next control of the Tab order, or the previous one, round.
void MoveFocus(HWND window, bool back) {
    HWND focus = GetFocus();
    HWND next = GetNextDlgTabItem(window, IsChild(window, focus) ? focus : nullptr, back);
    if (next && next != focus)
        SetFocus(next);
}

bool HandleKey(HWND window, const MSG* message) {
    if (!IsWindowEnabled(message->hwnd))
        return false;
    if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN)
        ShowKeyboardCues(window);
    if (message->message != WM_KEYDOWN || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message->wParam == VK_TAB) {
        MoveFocus(window, shift);
        return true;
    }
    if (message->wParam != VK_ESCAPE || shift || !WindowFlag(window, kWindowEscCloses))
        return false;
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

// A press on the window itself is delivered and then drags; a press on a
// control of a kind that moves its window only drags. Presses on a disabled
// control reach the window, as the system routes them.
bool HandlePress(HWND window, WindowTemplate* model, MSG* message) {
    if (!WindowFlag(window, kWindowDragAnywhere))
        return false;
    if (message->hwnd == window) {
        TranslateMessage(message);
        DispatchMessageA(message);
        if (IsWindow(window))
            StartWindowMove(window);
        return true;
    }
    Unit* unit = FindUnitByControl(model, message->hwnd);
    const ControlKind* kind = unit ? unit->kind : nullptr;
    if (!kind || !kind->movesWindow)
        return false;
    StartWindowMove(window);
    return true;
}

}  // namespace

bool HandleWindowInput(MSG* message) {
    bool key = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    bool press = message->message == WM_LBUTTONDOWN || message->message == WM_LBUTTONDBLCLK;
    if ((!key && !press) || !message->hwnd)
        return false;
    HWND window = GetAncestor(message->hwnd, GA_ROOT);
    WindowTemplate* model = FindLoadedWindow(window);
    if (!model)
        return false;
    return key ? HandleKey(window, message) : HandlePress(window, model, message);
}
