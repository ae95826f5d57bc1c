#include "frame/core/program_path.h"

const wchar_t* SkipProgramPath(const wchar_t* p) {
    if (*p == L'"') {
        p++;
        while (*p && *p != L'"')
            p++;
        return *p ? p + 1 : p;
    }
    while (*p && *p != L' ' && *p != L'\t')
        p++;
    return p;
}
