// The display's scale, from the newest function that the system has.
#include "frame/ui/display_scale.h"

namespace {

// Windows 10 1607 and later; before it the screen's LOGPIXELSY is the
// system's dpi.
int32_t ReadSystemDpi() {
    typedef UINT(WINAPI * SystemDpiFunction)();
    HMODULE user32 = GetModuleHandleA("user32.dll");
    auto systemDpi = user32 ? reinterpret_cast<SystemDpiFunction>(
                                  reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")))
                            : nullptr;
    if (systemDpi)
        return static_cast<int32_t>(systemDpi());
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

int32_t DisplayDpi() {
    // Read on first use and kept: the window is laid out once, at the scale
    // in force at start.
    static int32_t dpi;
    if (dpi == 0) {
        dpi = ReadSystemDpi();
        if (dpi <= 0)
            dpi = kFormDpi;
    }
    return dpi;
}
