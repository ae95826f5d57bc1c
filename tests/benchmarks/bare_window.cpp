// A plain Win32 window program: a borderless window centred on the screen,
// the size of a bitmap file that it shows (556 x 334 without one), until it
// is closed. DPI-aware, as the uninstaller: at 200 % it shows a 1112 x 668
// bitmap pixel for pixel. Built with the product's options, it is what the
// uninstaller's first paint and size are measured against.
//
//   bare_window [bitmap file]   (without one the window stays empty)
#include <windows.h>

static HBITMAP Picture;
static int Width = 556, Height = 334;

static void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (Picture) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, Picture);
        BitBlt(dc, 0, 0, Width, Height, memory, 0, 0, SRCCOPY);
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
    SetProcessDPIAware();
    if (*commandLine)
        Picture = static_cast<HBITMAP>(LoadImageA(nullptr, commandLine, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    BITMAP size;
    if (Picture && GetObjectA(Picture, sizeof size, &size)) {
        Width = size.bmWidth;
        Height = size.bmHeight;
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "BareWindow";
    RegisterClassA(&windowClass);
    int left = (GetSystemMetrics(SM_CXSCREEN) - Width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
    HWND window = CreateWindowExA(0, "BareWindow", "Bare window", WS_POPUP, left, top, Width, Height, nullptr,
                                  nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
