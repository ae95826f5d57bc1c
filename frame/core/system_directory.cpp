// Files of the system directory, by their full path: a file of the same name
// in the program's folder or the current directory is never taken for one.
#include "frame/core/system.h"

bool SystemFilePath(const char* name, char* path) {
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    bool fits = length > 0 && length < MAX_PATH && (!name || length + 1 + lstrlenA(name) < MAX_PATH);
    if (!fits) {
        path[0] = 0;
        return false;
    }
    if (name) {
        path[length] = '\\';
        lstrcpyA(path + length + 1, name);
    }
    return true;
}
