#include "frame/ui/repaint.h"

void RepaintFromBelow(HWND window, RECT area) {
    // Not clipped by the controls: they are all repainted next.
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ReleaseDC(window, dc);

    HWND control = GetWindow(window, GW_CHILD);
    control = control ? GetWindow(control, GW_HWNDLAST) : nullptr;
    for (; control; control = GetWindow(control, GW_HWNDPREV)) {
        RECT place, overlap;
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        if (!IsWindowVisible(control) || !IntersectRect(&overlap, &area, &place))
            continue;
        OffsetRect(&overlap, -place.left, -place.top);
        RedrawWindow(control, &overlap, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // What the system marked there, such as what a shrinking control
    // uncovered, is painted now.
    ValidateRect(window, &area);
}
