// System functions that a program declares for itself, bound by name on
// their first call and kept until the program ends.
#include "frame/core/frame_state.h"
#include "frame/core/system.h"

#include <string.h>

static const char* const DefaultLibraries[] = {
    "Kernel32.dll", "Gdi32.dll", "User32.dll", "Advapi32.dll", "Mpr.dll", "Shell32.dll",
};

// Loads a library from the system directory unless its name says where it is,
// so that a file of the same name in the program's directory is never taken.
static HMODULE LoadSystemLibrary(const char* name) {
    if (strpbrk(name, "\\/:"))
        return LoadLibraryA(name);
    WidePath path = {};
    HMODULE module = SystemFilePath(name, &path) ? LoadLibraryW(path.text) : nullptr;
    ReleasePath(&path);
    return module;
}

static bool BindFromLibrary(LateBoundEntry* entry, const char* library) {
    HMODULE module = LoadSystemLibrary(library);
    if (!module)
        return false;
    FARPROC address = GetProcAddress(module, entry->function);
    if (!address) {
        FreeLibrary(module);
        return false;
    }
    entry->module = module;
    entry->address = address;
    return true;
}

void ReportMissingFunction(const char* library, const char* function) {
    char message[512];
    if (library && library[0])
        wsprintfA(message, "无法找到指定DLL库文件“%.200s”中的输出命令“%.200s”", library, function);
    else
        wsprintfA(message, "无法找到指定DLL库文件中的输出命令“%.200s”", function);
    FatalError(message, 0);
}

FARPROC BindSystemFunction(LateBoundEntry* entry) {
    if (entry->address)
        return entry->address;
    if (entry->library && entry->library[0]) {
        if (BindFromLibrary(entry, entry->library))
            return entry->address;
    } else {
        for (const char* library : DefaultLibraries) {
            if (BindFromLibrary(entry, library))
                return entry->address;
        }
    }
    ReportMissingFunction(entry->library, entry->function);
}

void ReleaseLateBoundLibraries() {
    if (!Frame.program)
        return;
    for (int32_t i = 0; i < Frame.program->functionCount; i++) {
        LateBoundEntry* entry = &Frame.program->functions[i];
        if (entry->module)
            FreeLibrary(entry->module);
        entry->module = nullptr;
        entry->address = nullptr;
    }
}
