// Keeping, showing and drawing the keyboard cues.
#include "frame/ui/keyboard_cues.h"
#include "frame/ui/display_scale.h"

// Changes a window's flags of hidden cues and passes each real change down to its direct children,
// while the other functions ask for that state by message and draw the focus rectangle.
void ChangeKeyboardCues(HWND window, LRESULT* cues, WPARAM change) {
    WORD action = LOWORD(change);
    LRESULT flags = HIWORD(change) & (UISF_HIDEFOCUS | UISF_HIDEACCEL);
    BOOL always = FALSE;
    SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &always, 0);
    LRESULT changed = *cues;
    if (action == UIS_SET && !always)
        changed |= flags;
    else if (action == UIS_CLEAR)
        changed &= ~flags;
    if (changed == *cues)
        return;
    *cues = changed;
    for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        SendMessageA(control, WM_UPDATEUISTATE, change, 0);
}

void ShowKeyboardCues(HWND window) {
    // Asked first, so that once the focus cue shows, further keys send no change.
    if (SendMessageA(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)
        SendMessageA(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

bool ShowsFocusCue(HWND control) {
    return GetFocus() == control &&
           !(SendMessageA(GetAncestor(control, GA_ROOT), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

void DrawFocusCue(HDC dc, const RECT& client) {
    RECT cue = client;
    InflateRect(&cue, -ScaleEdge(3), -ScaleEdge(3));
    // DrawFocusRect combines its pattern with the pixels by XOR and takes the DC's colours, so
    // both are set beforehand.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &cue);
}
