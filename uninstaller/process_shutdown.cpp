#include "uninstaller/process_shutdown.h"
#include "frame/core/system.h"
#include "frame/core/wide_path.h"
#include "uninstaller/shared_folders.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/uninstall_log.h"

#include <tlhelp32.h>

namespace {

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
int32_t ProductNameOf(const wchar_t* image, const wchar_t* const* names, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        if (CompareStringOrdinal(image, -1, names[i], -1, TRUE) == CSTR_EQUAL)
            return i + 1;
    }
    return 0;
}

// The process's image file, whatever its length, appended; false when it
// cannot be read.
bool AppendImagePath(HANDLE process, WidePath* image) {
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        wchar_t* buffer = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(size * sizeof(wchar_t))));
        DWORD length = size;
        bool read = QueryFullProcessImageNameW(process, 0, buffer, &length) != FALSE;
        DWORD error = GetLastError();
        if (read)
            AppendToPath(image, buffer, static_cast<int32_t>(length));
        FreeBlock(buffer);
        if (read)
            return true;
        if (error != ERROR_INSUFFICIENT_BUFFER)
            return false;
    }
    return false;
}

// Opened to be stopped, when its image lies inside directory; null, and
// logged, when not.
HANDLE OpenIfInside(const wchar_t* directory, DWORD id, const wchar_t* name) {
    HANDLE process = Call<decltype(&OpenProcess)>(kOpenProcess, PROCESS_QUERY_LIMITED_INFORMATION |
                                                                    PROCESS_TERMINATE | SYNCHRONIZE,
                                                  FALSE, id);
    WidePath image = {};
    if (!process || !AppendImagePath(process, &image)) {
        Log("process ", name, " (id ", Decimal(id).text, "): its image cannot be read: left alone");
    } else if (!HoldsFolder(directory, image.text)) {
        Log("process ", name, " (id ", Decimal(id).text, "): runs from ", image.text,
            ", outside the install directory: left alone");
    } else {
        ReleasePath(&image);
        return process;
    }
    ReleasePath(&image);
    if (process)
        Call<decltype(&CloseHandle)>(kCloseHandle, process);
    return nullptr;
}

// Every process of the product's names, in one snapshot: those inside
// directory are stopped and noted, the others left alone. Each name found
// anywhere is counted.
void StopFound(const wchar_t* directory, const wchar_t* const* names, int32_t count, TextBuffer* stopping,
               int32_t* found) {
    HANDLE snapshot = Call<decltype(&CreateToolhelp32Snapshot)>(kCreateToolhelp32Snapshot, TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL read = Call<decltype(&Process32FirstW)>(kProcess32FirstW, snapshot, &entry); read;
         read = Call<decltype(&Process32NextW)>(kProcess32NextW, snapshot, &entry)) {
        int32_t number = ProductNameOf(entry.szExeFile, names, count);
        if (!number)
            continue;
        found[number - 1]++;
        const wchar_t* name = names[number - 1];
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
// and whatever the process still holds stays and is logged.
bool AwaitEnd(HANDLE process, DWORD deadline) {
    DWORD now = GetTickCount();
    DWORD left = static_cast<int32_t>(deadline - now) > 0 ? deadline - now : 0;
    return WaitForSingleObject(process, left) == WAIT_OBJECT_0;
}

}  // namespace

void StopProcessesInside(const wchar_t* directory, const wchar_t* const* names, int32_t count) {
    int32_t* found = static_cast<int32_t*>(AllocateBlock(count * static_cast<int32_t>(sizeof(int32_t))));
    for (int32_t i = 0; i < count; i++)
        found[i] = 0;
    TextBuffer stopping = {};
    StopFound(directory, names, count, &stopping, found);

    DWORD deadline = GetTickCount() + kProcessEndWait;
    for (int32_t at = 0; at < stopping.length; at += sizeof(Stopping)) {
        Stopping stopped;
        CopyMemory(&stopped, stopping.data + at, sizeof stopped);
        const wchar_t* name = names[stopped.name - 1];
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
}
