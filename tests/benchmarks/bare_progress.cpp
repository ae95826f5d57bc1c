// A plain Win32 window that shows the system's own progress bar at half,
// as a plain program shows progress, until it is closed: what a screen
// reader's call and a watchdog's WM_NULL cost when a window does nothing
// else, set beside the uninstaller's answers while it works.
#include <windows.h>
#include <commctrl.h>

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareProgress";
    RegisterClassA(&windowClass);
    int left = (GetSystemMetrics(SM_CXSCREEN) - 556) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - 334) / 2;
    HWND window = CreateWindowExA(0, "BareProgress", "Bare progress", WS_POPUP, left, top, 556, 334, nullptr,
                                  nullptr, instance, nullptr);
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 80, 197, 400, 6, window, nullptr,
                               instance, nullptr);
    SendMessageA(bar, PBM_SETPOS, 50, 0);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
