// The core's start: the program's state, OLE, its directory and its
// late-bound functions; and its part of the exit tidy-up.
#include "frame/core/frame_state.h"
#include "frame/core/system.h"
#include "frame/base/base_state.h"
#include "frame/text/last_separator.h"

#include <ole2.h>
#include <string.h>

FrameState Frame;

// The core's step of the exit tidy-up, after the program's clean-up routine.
static void ReleaseSystemResources() {
    ReleaseLateBoundLibraries();
    FreeBlock(Frame.startDirectory);
    Frame.startDirectory = nullptr;
    if (Frame.oleInitialized) {
        Frame.oleInitialized = false;
        OleUninitialize();
    }
}

void StartFrame(const ProgramDescriptor* program) {
    memset(&Frame, 0, sizeof Frame);
    Frame.program = program;
    SetTidyUpStep(kTidyUpLast, ReleaseSystemResources);
}

bool IsSystemLeadByte(char c) {
    return IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE;
}

// Splits at the last backslash that is not the trail byte of a double-byte
// character: of the system's code page, whose bytes the path is in.
void SplitModulePath(const char* path, char* directory, char* name) {
    const char* lastSeparator = LastSeparator(path, IsSystemLeadByte);
    if (!lastSeparator) {
        directory[0] = 0;
        lstrcpynA(name, path, MAX_PATH);
        return;
    }
    size_t length = static_cast<size_t>(lastSeparator - path);
    memcpy(directory, path, length);
    directory[length] = 0;
    lstrcpynA(name, lastSeparator + 1, MAX_PATH);
}

void MakeProgramDirectoryCurrent() {
    char directory[MAX_PATH + 1];
    lstrcpynA(directory, Frame.programDirectory, MAX_PATH);
    // "C:" alone names the drive's current directory, not its root.
    size_t length = strlen(directory);
    if (length == 2 && directory[1] == ':')
        lstrcatA(directory, "\\");
    SetCurrentDirectoryA(directory);
}

// What the user typed on the command line is relative to the directory the
// program was started from, which the program's own replaces at once.
static void KeepStartDirectory() {
    FreeBlock(Frame.startDirectory);
    Frame.startDirectory = nullptr;
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return;
    Frame.startDirectory = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(length * sizeof(wchar_t))));
    if (GetCurrentDirectoryW(length, Frame.startDirectory) >= length) {
        FreeBlock(Frame.startDirectory);
        Frame.startDirectory = nullptr;
    }
}

void InitializeFrame() {
    InitializeHeap();
    if (!Frame.oleInitialized)
        Frame.oleInitialized = SUCCEEDED(OleInitialize(nullptr));

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    SplitModulePath(path, Frame.programDirectory, Frame.executableName);
    KeepStartDirectory();
    MakeProgramDirectoryCurrent();

    for (int32_t i = 0; i < Frame.program->functionCount; i++) {
        Frame.program->functions[i].address = nullptr;
        Frame.program->functions[i].module = nullptr;
    }
}
