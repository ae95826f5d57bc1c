// A plain program that hands its command line to the shell with the verb
// "open" and ends: the least the opener can do.
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    ShellExecuteA(nullptr, "open", commandLine, "", "", SW_SHOW);
    return 0;
}
