// The frame's own state, one per process. Only frame code includes this.
#pragma once

#include "frame/frame.h"

struct FrameState {
    HANDLE heap;
    const ProgramDescriptor* program;
    char programDirectory[MAX_PATH];
    char executableName[MAX_PATH];
    void (*cleanupRoutine)();
    bool loopEntered;
    bool oleInitialized;
    bool fatalErrorsToDebugger;
    // The program's constant data: blocks in [start, end) are not the heap's.
    const uint8_t* constantStart;
    const uint8_t* constantEnd;
};

extern FrameState Frame;

void SplitModulePath(const char* path, char* directory, char* name);
void FindConstantData(HMODULE image, const uint8_t** start, const uint8_t** end);
void ReleaseLateBoundLibraries();
void RunExitTidyUp();
