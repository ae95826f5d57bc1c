#include "uninstaller/screen_refresh.h"

static LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

RefreshClock StartRefreshClock() {
    HDC screen = GetDC(nullptr);
    int hertz = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    // 0 and 1 stand for the display's default rate.
    if (hertz <= 1)
        hertz = 60;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    RefreshClock clock;
    clock.interval = frequency.QuadPart / hertz;
    clock.last = Now() - clock.interval;
    return clock;
}

bool RefreshDue(RefreshClock* clock) {
    LONGLONG now = Now();
    if (now - clock->last < clock->interval)
        return false;
    clock->last = now;
    return true;
}
