// The frame's report of an error it cannot go on from.
#include "frame/base/exit.h"
#include "frame/base/heap.h"
#include "frame/base/base_state.h"

#include <windows.h>

void FatalError(const char* message, int32_t code) {
    char text[1024];
    lstrcpyA(text, "运行时出错!\r\n\r\n");
    if (code != 0) {
        char line[64];
        wsprintfA(line, "错误代码：%d\r\n\r\n", code);
        lstrcatA(text, line);
    }
    if (message && message[0]) {
        lstrcatA(text, "错误信息：");
        size_t used = lstrlenA(text);
        lstrcpynA(text + used, message, static_cast<int>(sizeof text - used - 2));
        lstrcatA(text, "\r\n");
    }
    int32_t exitCode = Base.fatalExitCodeSet ? Base.fatalExitCode : -1;
    if (Base.fatalErrorReporter)
        Base.fatalErrorReporter(text, exitCode);
    if (Base.fatalErrorsToDebugger)
        OutputDebugStringA(text);
    else
        MessageBoxA(nullptr, text, "错误", MB_OK | MB_ICONERROR);
    SetCleanupRoutine(nullptr);
    ExitProgram(exitCode);
}

void SendFatalErrorsToDebugger() {
    Base.fatalErrorsToDebugger = true;
}

void SetFatalErrorEnding(int32_t exitCode, void (*reporter)(const char* report, int32_t exitCode)) {
    Base.fatalExitCodeSet = true;
    Base.fatalExitCode = exitCode;
    Base.fatalErrorReporter = reporter;
}
