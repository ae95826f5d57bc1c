// The core's start: the program's state, OLE, its own file and directory
// and its late-bound functions; and its part of the exit tidy-up.
#include "frame/core/frame_state.h"
#include "frame/core/system.h"
#include "frame/base/base_state.h"

#include <ole2.h>
#include <string.h>

FrameState Frame;

// The core's step of the exit tidy-up, after the program's clean-up routine.
static void ReleaseSystemResources() {
    ReleaseLateBoundLibraries();
    ReleasePath(&Frame.programFile);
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

// As the system names it, whatever its length (a path holds at most 32,767
// characters) and whatever characters the ANSI code page can hold: one
// read, which every later use of the program's place takes from.
static void ReadProgramFile() {
    ReleasePath(&Frame.programFile);
    for (int32_t size = MAX_PATH; size <= 65536; size *= 2) {
        wchar_t* buffer = static_cast<wchar_t*>(AllocateBlock(size * static_cast<int32_t>(sizeof(wchar_t))));
        DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(size));
        // A buffer that is too small comes back full.
        bool whole = length < static_cast<DWORD>(size);
        if (whole)
            AppendToPath(&Frame.programFile, buffer, static_cast<int32_t>(length));
        FreeBlock(buffer);
        if (whole)
            break;
    }
    Frame.programName = Frame.programFile.length;
    while (Frame.programName > 0 && Frame.programFile.text[Frame.programName - 1] != L'\\')
        Frame.programName--;
}

void MakeProgramDirectoryCurrent() {
    if (Frame.programName == 0)
        return;
    WidePath directory = {};
    AppendToPath(&directory, Frame.programFile.text, Frame.programName - 1);
    // "C:" alone names the drive's current directory, not its root.
    if (IsBareDrive(directory.text))
        AppendToPath(&directory, L"\\", 1);
    SetCurrentDirectoryW(directory.text);
    ReleasePath(&directory);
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

    ReadProgramFile();
    KeepStartDirectory();
    MakeProgramDirectoryCurrent();

    for (int32_t i = 0; i < Frame.program->functionCount; i++) {
        Frame.program->functions[i].address = nullptr;
        Frame.program->functions[i].module = nullptr;
    }
}
