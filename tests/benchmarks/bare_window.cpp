// A plain Win32 window program: a borderless 556 x 334 window centred on the
// screen, showing a bitmap file, until it is closed. Built with the
// product's options, it is what the uninstaller's first paint and size are
// measured against.
//
//   bare_window [bitmap file]   (without one the window stays empty)
#include <windows.h>

static HBITMAP Picture;

static void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (Picture) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, Picture);
        BitBlt(dc, 0, 0, 556, 334, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(window, &paint);
}

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (*commandLine)
        Picture = static_cast<HBITMAP>(LoadImageA(nullptr, commandLine, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "BareWindow";
    RegisterClassA(&windowClass);
    int left = (GetSystemMetrics(SM_CXSCREEN) - 556) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - 334) / 2;
    HWND window = CreateWindowExA(0, "BareWindow", "Bare window", WS_POPUP, left, top, 556, 334, nullptr, nullptr,
                                  instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
