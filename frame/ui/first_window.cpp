// Loading the program's first window: created hidden, its created event
// run, then shown.
#include "frame/ui/control_kind.h"

void LoadFirstWindow(uint32_t number) {
    WindowTemplate* window = FindWindowTemplate(number);
    if (!window || !CreateFormWindow(number))
        FatalError("载入启动窗口失败", 0);
    uint32_t unit = window->units[0].number;
    RaiseEvent(number, unit, kWindowCreatedEvent);
    // Then its two load events; a handler may have destroyed the window
    // already.
    if (window->loaded)
        RaiseEvent(number, unit, kWindowFirstLoadEvent);
    if (window->loaded)
        RaiseEvent(number, unit, kWindowSecondLoadEvent);
    if (!window->loaded || !(window->loaded[0].flags & kUnitVisible))
        return;
    HWND hwnd = window->loaded[0].control;
    int32_t position = WindowKind.read(hwnd, kWindowStartPosition);
    ShowWindow(hwnd, position == kStartMinimised   ? SW_SHOWMINIMIZED
                     : position == kStartMaximised ? SW_SHOWMAXIMIZED
                                                   : SW_SHOWNORMAL);
}
