#include "uninstaller/process_shutdown.h"
#include "frame/core/system.h"
#include "frame/core/wide_path.h"
#include "uninstaller/shared_folders.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall_log.h"

#include <tlhelp32.h>

namespace {

// Long enough for any path that an installation's program runs from; an
// image whose path is longer is left alone.
const DWORD kImagePathLength = 1024;

// A process that was told to stop, until it has ended.
struct Stopping {
    HANDLE process;
    DWORD id;
    int32_t name;  // its product name's number, from 1
};

template <typename Fn, typename... Args>
auto Call(UninstallerFunction function, Args... args) {
    return CallSystemFunction<Fn>(UninstallerFunctions[function], args...);
}

// The number of the product name that image is, whole and without regard
// to letter case; 0 for none.
int32_t ProductNameOf(const wchar_t* image, const PathList& names) {
    for (int32_t i = 1; i <= PathListCount(&names); i++) {
        if (CompareStringOrdinal(image, -1, PathListItem(&names, i), -1, TRUE) == CSTR_EQUAL)
            return i;
    }
    return 0;
}

// Opened to be stopped, when its image lies inside directory; null, and
// logged, when not.
HANDLE OpenIfInside(const char* directory, DWORD id, const char* name) {
    HANDLE process = Call<decltype(&OpenProcess)>(kOpenProcess, PROCESS_QUERY_LIMITED_INFORMATION |
                                                                    PROCESS_TERMINATE | SYNCHRONIZE,
                                                  FALSE, id);
    wchar_t image[kImagePathLength];
    DWORD length = kImagePathLength;
    if (!process || !QueryFullProcessImageNameW(process, 0, image, &length)) {
        Log("process ", name, " (id ", Decimal(id).text, "): its image cannot be read: left alone");
    } else if (!HoldsFolder(directory, image)) {
        Log("process ", name, " (id ", Decimal(id).text, "): runs from ", image,
            ", outside the install directory: left alone");
    } else {
        return process;
    }
    if (process)
        Call<decltype(&CloseHandle)>(kCloseHandle, process);
    return nullptr;
}

// Every process of the product's names, in one snapshot: those inside
// directory are stopped and noted, the others left alone. Each name found
// anywhere is counted.
void StopFound(const char* directory, const char* const* names, const PathList& wideNames, TextBuffer* stopping,
               int32_t* found) {
    HANDLE snapshot = Call<decltype(&CreateToolhelp32Snapshot)>(kCreateToolhelp32Snapshot, TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL read = Call<decltype(&Process32FirstW)>(kProcess32FirstW, snapshot, &entry); read;
         read = Call<decltype(&Process32NextW)>(kProcess32NextW, snapshot, &entry)) {
        int32_t number = ProductNameOf(entry.szExeFile, wideNames);
        if (!number)
            continue;
        found[number - 1]++;
        const char* name = names[number - 1];
        HANDLE process = OpenIfInside(directory, entry.th32ProcessID, name);
        if (!process)
            continue;
        if (!Call<decltype(&TerminateProcess)>(kTerminateProcess, process, 0)) {
            Log("process ", name, " (id ", Decimal(entry.th32ProcessID).text, "): could not be stopped");
            Call<decltype(&CloseHandle)>(kCloseHandle, process);
            continue;
        }
        Stopping stopped = {process, entry.th32ProcessID, number};
        AppendBytes(stopping, &stopped, sizeof stopped);
    }
    Call<decltype(&CloseHandle)>(kCloseHandle, snapshot);
}

// A stopped process ends once its threads have left the system's calls,
// normally within milliseconds; one that takes seconds is held by a
// driver, which a longer wait rarely cures. The uninstall goes on then,
// and whatever the process still holds stays and is logged. What other
// programs send the window meanwhile is answered.
bool AwaitEnd(HANDLE process, DWORD deadline) {
    DWORD now = GetTickCount();
    DWORD left = static_cast<int32_t>(deadline - now) > 0 ? deadline - now : 0;
    return WaitAnswering(process, left);
}

}  // namespace

void StopProcessesInside(const char* directory, const char* const* names, int32_t count) {
    PathList wideNames = {};
    for (int32_t i = 0; i < count; i++) {
        WidePath name = {};
        AppendAnsiToPath(&name, names[i]);
        AddToPathList(&wideNames, name.text, name.length);
        ReleasePath(&name);
    }
    int32_t* found = static_cast<int32_t*>(AllocateBlock(count * static_cast<int32_t>(sizeof(int32_t))));
    for (int32_t i = 0; i < count; i++)
        found[i] = 0;
    TextBuffer stopping = {};
    StopFound(directory, names, wideNames, &stopping, found);

    DWORD deadline = GetTickCount() + kProcessEndWait;
    for (int32_t at = 0; at < stopping.length; at += sizeof(Stopping)) {
        Stopping stopped;
        CopyMemory(&stopped, stopping.data + at, sizeof stopped);
        const char* name = names[stopped.name - 1];
        if (AwaitEnd(stopped.process, deadline))
            Log("process ", name, " (id ", Decimal(stopped.id).text, "): stopped");
        else
            Log("process ", name, " (id ", Decimal(stopped.id).text, "): stopped, but it had not ended after ",
                Decimal(kProcessEndWait / 1000).text, " s");
        Call<decltype(&CloseHandle)>(kCloseHandle, stopped.process);
    }
    for (int32_t i = 0; i < count; i++) {
        if (!found[i])
            Log("process ", names[i], ": not running");
    }
    ReleaseBuffer(&stopping);
    FreeBlock(found);
    ReleasePathList(&wideNames);
}
