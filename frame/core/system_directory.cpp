// Files of the system directory, by their full path: a file of the same name
// in the program's folder or the current directory is never taken for one.
#include "frame/core/system.h"

bool SystemFilePath(const char* name, WidePath* path) {
    wchar_t directory[MAX_PATH];
    UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    AppendToPath(path, directory, static_cast<int32_t>(length));
    if (name) {
        AppendToPath(path, L"\\", 1);
        AppendAnsiToPath(path, name);
    }
    return true;
}
