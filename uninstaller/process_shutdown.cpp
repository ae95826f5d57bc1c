// Everything here goes through the uninstaller's late-bound functions.
#include "uninstaller/process_shutdown.h"
#include "uninstaller/system_functions.h"

#include <shlwapi.h>
#include <tlhelp32.h>

#ifndef _WIN64
static_assert(sizeof(PROCESSENTRY32) == 296, "the 32-bit process entry is 296 bytes");
#endif

static void CloseSnapshot(HANDLE snapshot) {
    CallSystemFunction<decltype(&CloseHandle)>(UninstallerFunctions[kCloseHandle], snapshot);
}

uint32_t FindProcessId(const char* name) {
    if (!name)
        name = "";
    HANDLE snapshot = CallSystemFunction<decltype(&CreateToolhelp32Snapshot)>(
        UninstallerFunctions[kCreateToolhelp32Snapshot], TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    BOOL read = CallSystemFunction<decltype(&Process32First)>(UninstallerFunctions[kProcess32First],
                                                               snapshot, &entry);
    while (read) {
        // A prefix test: the stored names carry ".exe", so in practice the
        // image name must equal name but for letter case.
        int length = CallSystemFunction<decltype(&lstrlenA)>(UninstallerFunctions[klstrlenA], name);
        if (CallSystemFunction<decltype(&StrCmpNIA)>(UninstallerFunctions[kStrCmpNIA], name,
                                                     entry.szExeFile, length) == 0) {
            CloseSnapshot(snapshot);
            return entry.th32ProcessID;
        }
        read = CallSystemFunction<decltype(&Process32Next)>(UninstallerFunctions[kProcess32Next],
                                                            snapshot, &entry);
    }
    CloseSnapshot(snapshot);
    return 0;
}

// The handle is not tested: a process that cannot be opened (id 0, one that
// has ended, one the user may not stop) simply fails to terminate.
bool KillProcess(uint32_t processId) {
    HANDLE process = CallSystemFunction<decltype(&OpenProcess)>(UninstallerFunctions[kOpenProcess],
                                                                PROCESS_TERMINATE, FALSE, processId);
    BOOL terminated = CallSystemFunction<decltype(&TerminateProcess)>(
        UninstallerFunctions[kTerminateProcess], process, 0);
    CallSystemFunction<decltype(&CloseHandle)>(UninstallerFunctions[kCloseHandle], process);
    return terminated == TRUE;
}
