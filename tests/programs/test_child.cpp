// A child process for tests of starting and stopping programs. Its first
// argument names what it does:
//   record FILE        writes how it was asked to show its window
//   finish-later FILE  writes "done" after a second and a half, then ends
//   await EVENT FILE   waits up to 10 s for the named event, then writes
//                      "released" or "timed out"
//   linger [EVENT]     sets the named event, if given, once it runs, then
//                      does nothing for a minute (until it is stopped)
// A file appears complete or not at all: it is written under another name
// and then renamed.
#include "frame/core/frame.h"

#include <string.h>

const ProgramDescriptor ThisProgram = {nullptr, 0};

static void Leave(const char* path, const char* text) {
    char partial[MAX_PATH + 8];
    wsprintfA(partial, "%s.part", path);
    HANDLE file = CreateFileA(partial, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(file, text, lstrlenA(text), &written, nullptr);
    CloseHandle(file);
    MoveFileExA(partial, path, MOVEFILE_REPLACE_EXISTING);
}

// A lingering child needs nothing of the frame: it tells that it runs at
// once.
static void Linger(const char* event) {
    HANDLE running = event ? OpenEventA(EVENT_MODIFY_STATE, FALSE, event) : nullptr;
    if (running) {
        SetEvent(running);
        CloseHandle(running);
    }
    Sleep(60000);
}

int32_t ProgramStart() {
    const char* action = __argc > 1 ? __argv[1] : "";
    if (strcmp(action, "linger") == 0) {
        Linger(__argc > 2 ? __argv[2] : nullptr);
        return 0;
    }
    InitializeFrame();
    if (strcmp(action, "record") == 0 && __argc > 2) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        GetStartupInfoA(&startup);
        char text[64];
        wsprintfA(text, "flags=%lx show=%u", startup.dwFlags, startup.wShowWindow);
        Leave(__argv[2], text);
    } else if (strcmp(action, "finish-later") == 0 && __argc > 2) {
        Sleep(1500);
        Leave(__argv[2], "done");
    } else if (strcmp(action, "await") == 0 && __argc > 3) {
        HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, __argv[2]);
        bool released = event && WaitForSingleObject(event, 10000) == WAIT_OBJECT_0;
        Leave(__argv[3], released ? "released" : "timed out");
    }
    return 0;
}
