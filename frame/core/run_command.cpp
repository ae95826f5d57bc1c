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

// program and directory null: the system looks the program up from the
// command line, and the child inherits the current directory.
static bool StartChild(const char* program, const char* commandLine, const char* directory, bool wait,
                       int32_t showMode, uint32_t* exitCode) {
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
        return false;

    if (wait) {
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD code = 0;
        if (exitCode && GetExitCodeProcess(child.hProcess, &code))
            *exitCode = code;
    } else
        WaitForInputIdle(child.hProcess, 1000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return true;
}

bool RunCommand(const char* commandLine, bool wait, int32_t showMode) {
    return StartChild(nullptr, commandLine, nullptr, wait, showMode, nullptr);
}

bool RunSystemCommand(const char* programFile, const char* commandLine, bool wait, int32_t showMode,
                      uint32_t* exitCode) {
    char directory[MAX_PATH];
    UINT length = GetSystemDirectoryA(directory, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    Text program = JoinTexts(directory, "\\", programFile);
    bool started = StartChild(program, commandLine, directory, wait, showMode, exitCode);
    FreeBlock(program);
    return started;
}
