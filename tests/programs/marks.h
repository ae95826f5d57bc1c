// The marks that probe programs leave for the tests that start them: each
// call appends its text to the file named by the second argument.
#pragma once

#include <windows.h>
#include <stdlib.h>

inline void Mark(const char* text) {
    HANDLE file = CreateFileA(__argc > 2 ? __argv[2] : "marks.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(file, text, lstrlenA(text), &written, nullptr);
    CloseHandle(file);
}
