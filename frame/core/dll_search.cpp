// Where the system may look for the DLLs that a program loads by name, and
// what comes of a system DLL or function that is not there.
#include "frame/core/frame.h"
#include "frame/core/frame_state.h"
#include "frame/core/system.h"

#include <delayimp.h>

// DLLs that the system's own DLLs load by name on a program's behalf
// (themes, the window manager's composition, version and profile
// information, the shell's property store), which a program folder would
// otherwise offer first.
static const char* const kSystemLoadedDlls[] = {
    "uxtheme.dll", "dwmapi.dll", "version.dll", "propsys.dll", "profapi.dll",
    "userenv.dll", "cryptbase.dll", "apphelp.dll", "setupapi.dll", "oleacc.dll",
};

static void LoadFromSystemDirectory(const char* name) {
    WidePath path = {};
    if (SystemFilePath(name, &path))
        LoadLibraryW(path.text);
    ReleasePath(&path);
}

void RestrictDllSearch() {
    // Windows 7 has the function only with its update KB2533623.
    typedef BOOL(WINAPI * SetDefaultDllDirectoriesFn)(DWORD);
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return;
    // Without it the program's folder still comes first; the current
    // directory at least goes, and what the system would look up there is
    // taken from the system directory before anything asks for it. Loaded
    // for the program's lifetime, on purpose.
    SetDllDirectoryA("");
    for (const char* name : kSystemLoadedDlls)
        LoadFromSystemDirectory(name);
}

// The DLLs but kernel32 load on a program's first call into them
// (tools/make_delay_imports.py). One that the system lacks, or that lacks
// the function, is reported as a late-bound function that is not found
// (late_binding.cpp), instead of the exception that would end the program
// without a word.
static FARPROC WINAPI ReportMissingDelayLoad(unsigned notification, PDelayLoadInfo info) {
    if (notification != dliFailLoadLib && notification != dliFailGetProc)
        return nullptr;
    char ordinal[16];
    if (!info->dlp.fImportByName)
        wsprintfA(ordinal, "#%u", static_cast<unsigned>(info->dlp.dwOrdinal));
    ReportMissingFunction(info->szDll, info->dlp.fImportByName ? info->dlp.szProcName : ordinal);
}

PfnDliHook __pfnDliFailureHook2 = ReportMissingDelayLoad;
