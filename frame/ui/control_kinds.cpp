// What the control kinds share: their classes, colours, controls and texts.
#include "frame/ui/control_kind.h"
#include "frame/text/text_buffer.h"
#include "frame/ui/display_scale.h"

bool RegisterControlClass(const char* name, WNDPROC procedure) {
    WNDCLASSA existing;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // A second control of a kind finds its class here and registers nothing. The procedures are
    // compared so that a class of the same name with other behaviour is not taken for it.
    if (GetClassInfoA(instance, name, &existing))
        return existing.lpfnWndProc == procedure;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

COLORREF FormColour(uint32_t colour, int systemColour) {
    // The default is tested before the mask, which would turn it into black. Other values lose
    // their top byte: 0x01123456 becomes 0x00123456.
    return colour == kDefaultColour ? GetSysColor(systemColour) : colour & 0x00FFFFFF;
}

HWND CreateChildControl(const char* className, DWORD extendedStyle, const Unit* unit, HWND parent,
                        const char* text, void* state) {
    // Without WS_VISIBLE the control stays hidden until CreateFormWindow shows it; WS_CLIPSIBLINGS
    // keeps overlapping controls from painting over each other.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (unit->flags & kUnitDisabled)
        style |= WS_DISABLED;
    if (unit->flags & kUnitTabStop)
        style |= WS_TABSTOP;
    // The size passed on is the difference of scaled edges. At 120 dpi left 2 and width 2 give
    // edges 3 and 5, so a width of 2, where scaling the width alone would give 3.
    RECT place = ScaledPlace(unit->left, unit->top, unit->width, unit->height);
    return CreateWindowExA(extendedStyle, className, text ? text : "", style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent, nullptr,
                           GetModuleHandleA(nullptr), state);
}

void* ControlState(HWND control) {
    return reinterpret_cast<void*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

void AttachControlState(HWND control, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
}

void StoreText(Text* stored, const char* text) {
    // The old text is freed before the copy is made, so text must not point into it.
    FreeBlock(*stored);
    *stored = CopyText(text);
}

Text CopyBlockText(ByteReader text) {
    return CopyBytes(reinterpret_cast<const char*>(text.at), static_cast<int32_t>(BytesLeft(&text)));
}
