// A DLL that leaves a mark when a process loads it: beside itself, a file
// named like it with the loading program's file name and ".loaded" added. Planted under a system DLL's name
// beside a program, it shows whether the program took it from its folder.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[2 * MAX_PATH + 16] = {};
        wchar_t program[MAX_PATH] = {};
        DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
        DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
        if (length > 0 && length < MAX_PATH && programLength > 0 && programLength < MAX_PATH) {
            const wchar_t* name = program;
            for (const wchar_t* p = program; *p; p++)
                if (*p == L'\\')
                    name = p + 1;
            lstrcatW(path, L".");
            lstrcatW(path, name);
            lstrcatW(path, L".loaded");
            HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (mark != INVALID_HANDLE_VALUE)
                CloseHandle(mark);
        }
    }
    return TRUE;
}
