// Starting the system's own programs and waiting for them.
#include "frame/core/frame.h"
#include "frame/core/system.h"

#include <wchar.h>

// How long a terminated child may take to be gone.
const uint32_t kTerminationLimitMs = 5000;

// The program by its full path, run in the system directory, shown as a
// program started normally shows; the system may write into the command
// line, so it gets a copy.
ChildEnding RunSystemProgram(const char* programFile, const wchar_t* commandLine, uint32_t limitMs,
                             uint32_t* exitCode) {
    WidePath directory = {}, program = {}, line = {};
    if (!SystemFilePath(nullptr, &directory) || !SystemFilePath(programFile, &program)) {
        ReleasePath(&directory);
        ReleasePath(&program);
        return kChildNotStarted;
    }
    AppendToPath(&line, commandLine ? commandLine : L"", commandLine ? static_cast<int32_t>(wcslen(commandLine)) : 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION child = {};
    BOOL started = CreateProcessW(program.text, line.text, nullptr, nullptr, FALSE, 0, nullptr, directory.text,
                                  &startup, &child);
    DWORD error = GetLastError();
    ReleasePath(&line);
    ReleasePath(&program);
    ReleasePath(&directory);
    if (!started) {
        SetLastError(error);
        return kChildNotStarted;
    }
    ChildEnding ending = kChildEnded;
    if (WaitForSingleObject(child.hProcess, limitMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (exitCode && GetExitCodeProcess(child.hProcess, &code))
            *exitCode = code;
    } else {
        TerminateProcess(child.hProcess, ERROR_TIMEOUT);
        WaitForSingleObject(child.hProcess, kTerminationLimitMs);
        ending = kChildStopped;
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return ending;
}
