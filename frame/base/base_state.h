// The base's own state, one per process, and what the layers above it hand
// it at their start. Frame code only (and its tests).
#pragma once

#include <windows.h>
#include <stdint.h>

// The steps of the exit tidy-up besides the program's clean-up routine, in
// the order they run: the first before the routine, the last after it.
enum TidyUpStage {
    kTidyUpFirst,  // the windows' templates (frame/ui, set by InitializeWindows)
    kTidyUpLast,   // late-bound libraries and OLE (the core, set by StartFrame)
    kTidyUpStageCount,
};

struct BaseState {
    HANDLE heap;
    // The program's constant data: blocks in [start, end) are not the heap's.
    const uint8_t* constantStart;
    const uint8_t* constantEnd;
    void (*cleanupRoutine)();
    int32_t exitCode;  // ExitProgram's, once it is called
    void (*tidyUpSteps[kTidyUpStageCount])();
    bool fatalErrorRaised;
    bool fatalErrorsToDebugger;
    bool fatalExitCodeSet;
    int32_t fatalExitCode;  // when set; -1 otherwise
    void (*fatalErrorReporter)(const char* report, int32_t exitCode);
    void (*fatalErrorBox)(const char* report);  // the ui's, once set
};

extern BaseState Base;

// Takes the process heap and finds the executable image's constant data.
void InitializeHeap();
void FindConstantData(HMODULE image, const uint8_t** start, const uint8_t** end);

// The ui's box that shows the fatal error's report (frame/ui, set by
// InitializeWindows); null: the report goes to the debugger output.
void SetFatalErrorBox(void (*show)(const char* report));

// A layer's step of the tidy-up; null removes it.
void SetTidyUpStep(TidyUpStage stage, void (*step)());
void RunExitTidyUp();
