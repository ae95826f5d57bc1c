// A stand-in for whatever a program starts: it appends its command line and
// its current directory, one line each, to the file that RECORD_FILE names.
#include <windows.h>

static void Append(HANDLE file, const char* text) {
    DWORD written;
    WriteFile(file, text, lstrlenA(text), &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char record[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("RECORD_FILE", record, sizeof record))
        return 2;
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof directory, directory);
    HANDLE file = CreateFileA(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, 0, nullptr);
    Append(file, GetCommandLineA());
    Append(file, directory);
    CloseHandle(file);
    return 0;
}
