// The plain program of bare_open.cpp with what the opener's frame must do
// around it: OLE initialised first, and a hidden window made before the
// shell is called (the shell may need both to open what it is given).
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    HRESULT ole = OleInitialize(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "BareHidden";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "BareHidden", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, instance, nullptr);
    ShellExecuteA(nullptr, "open", commandLine, "", "", SW_SHOW);
    DestroyWindow(window);
    if (SUCCEEDED(ole))
        OleUninitialize();
    return 0;
}
