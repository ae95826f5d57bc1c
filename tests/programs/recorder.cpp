// A stand-in for whatever a program starts: it appends, one line each, its
// command line and its current directory (UTF-8, as the system holds them,
// so that no name is lost to the code page) and how it was asked to show
// its window ("show N" with its STARTUPINFO's wShowWindow, "show unset"
// when its starter set no STARTF_USESHOWWINDOW), to the file that
// RECORD_FILE names.
#include <windows.h>

static void Append(HANDLE file, const char* text, DWORD length) {
    DWORD written;
    WriteFile(file, text, length, &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
}

static void AppendWide(HANDLE file, const wchar_t* text) {
    static char utf8[65536];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    Append(file, utf8, length > 0 ? length - 1 : 0);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char record[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("RECORD_FILE", record, sizeof record))
        return 2;
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    char show[32] = "show unset";
    if (startup.dwFlags & STARTF_USESHOWWINDOW)
        wsprintfA(show, "show %u", static_cast<unsigned>(startup.wShowWindow));
    HANDLE file = CreateFileA(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, 0, nullptr);
    AppendWide(file, GetCommandLineW());
    AppendWide(file, directory);
    Append(file, show, lstrlenA(show));
    CloseHandle(file);
    return 0;
}
