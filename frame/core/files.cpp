#include "frame/core/system.h"

// Attributes are left as they are: a read-only file is meant to stay.
bool RemoveFile(const wchar_t* path) {
    return DeleteFileW(path ? path : L"") != FALSE;
}
