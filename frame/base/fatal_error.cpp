// The frame's report of an error it cannot go on from.
#include "frame/base/exit.h"
#include "frame/base/heap.h"
#include "frame/base/base_state.h"

#include <windows.h>

void FatalError(const char* message, int32_t code) {
    int32_t exitCode = Base.fatalExitCodeSet ? Base.fatalExitCode : -1;
    // One raised while one is reported (memory exhausted, say) would only
    // meet the same fault again: the program ends at once, with its code.
    if (Base.fatalErrorRaised)
        ExitProcess(static_cast<UINT>(exitCode));
    Base.fatalErrorRaised = true;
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
    if (Base.fatalErrorReporter)
        Base.fatalErrorReporter(text, exitCode);
    // Without the ui's box (a program without windows, or one that has not
    // started its windows yet) the report goes where a debugger or a system
    // log sees it: the base shows nothing itself.
    if (Base.fatalErrorsToDebugger || !Base.fatalErrorBox)
        OutputDebugStringA(text);
    else
        Base.fatalErrorBox(text);
    SetCleanupRoutine(nullptr);
    ExitProgram(exitCode);
}

void SetFatalErrorBox(void (*show)(const char* report)) {
    Base.fatalErrorBox = show;
}

void SendFatalErrorsToDebugger() {
    Base.fatalErrorsToDebugger = true;
}

void SetFatalErrorEnding(int32_t exitCode, void (*reporter)(const char* report, int32_t exitCode)) {
    Base.fatalExitCodeSet = true;
    Base.fatalExitCode = exitCode;
    Base.fatalErrorReporter = reporter;
}
