// Starting child processes.
#include "frame/core/frame.h"
#include "frame/core/system.h"

#ifndef _WIN64
static_assert(sizeof(STARTUPINFOA) == 68, "the 32-bit start-up record is 68 bytes");
#endif

static WORD ShowCommand(int32_t showMode) {
    static const WORD commands[] = {
        SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNOACTIVATE, SW_MINIMIZE,
    };
    if (showMode < kShowHidden)
        showMode = kShowHidden;
    if (showMode > kShowMinimize)
        showMode = kShowMinimize;
    return commands[showMode - kShowHidden];
}

// How long a terminated child may take to be gone.
const uint32_t kTerminationLimitMs = 5000;

// program and directory null: the system looks the program up from the
// command line, and the child inherits the current directory. Without wait
// the child is given up to a second to be ready for input; with it, its end
// is waited for up to limitMs.
static ChildEnding StartChild(const char* program, const char* commandLine, const char* directory, bool wait,
                              uint32_t limitMs, int32_t showMode, uint32_t* exitCode) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = ShowCommand(showMode);

    // The system may write into the command line, so it gets a copy.
    char empty[1] = {};
    Text line = CopyText(commandLine);
    PROCESS_INFORMATION child = {};
    BOOL started = CreateProcessA(program, line ? line : empty, nullptr, nullptr, FALSE, 0, nullptr,
                                  directory, &startup, &child);
    FreeBlock(line);
    if (!started)
        return kChildNotStarted;

    ChildEnding ending = kChildEnded;
    if (!wait) {
        WaitForInputIdle(child.hProcess, 1000);
    } else if (WaitAnswering(child.hProcess, limitMs)) {
        DWORD code = 0;
        if (exitCode && GetExitCodeProcess(child.hProcess, &code))
            *exitCode = code;
    } else {
        TerminateProcess(child.hProcess, ERROR_TIMEOUT);
        WaitAnswering(child.hProcess, kTerminationLimitMs);
        ending = kChildStopped;
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return ending;
}

bool RunCommand(const char* commandLine, bool wait, int32_t showMode) {
    return StartChild(nullptr, commandLine, nullptr, wait, kWaitWithoutLimit, showMode, nullptr) != kChildNotStarted;
}

// The system's program by its full path, run in the system directory.
static ChildEnding StartSystemChild(const char* programFile, const char* commandLine, bool wait, uint32_t limitMs,
                                    int32_t showMode, uint32_t* exitCode) {
    char directory[MAX_PATH], program[MAX_PATH];
    if (!SystemFilePath(nullptr, directory) || !SystemFilePath(programFile, program))
        return kChildNotStarted;
    return StartChild(program, commandLine, directory, wait, limitMs, showMode, exitCode);
}

bool RunSystemCommand(const char* programFile, const char* commandLine, bool wait, int32_t showMode,
                      uint32_t* exitCode) {
    return StartSystemChild(programFile, commandLine, wait, kWaitWithoutLimit, showMode, exitCode) !=
           kChildNotStarted;
}

ChildEnding RunSystemCommandWithin(const char* programFile, const char* commandLine, int32_t showMode,
                                   uint32_t limitMs, uint32_t* exitCode) {
    return StartSystemChild(programFile, commandLine, true, limitMs, showMode, exitCode);
}
