// The heap and the fatal error: what every layer of the frame stands on,
// and all that the texts (frame/text) need of it.
#pragma once

#include <stdint.h>

// Program values live on the process heap, one exactly sized block each. A
// block that cannot be had is a fatal error. Pointers into the program's
// constant data count as blocks too, but never the heap's: releasing one does
// nothing, resizing one copies it into a new block.
void* AllocateBlock(int32_t size);
void* ResizeBlock(void* block, int32_t size);
void FreeBlock(const void* block);

// Reports the error with the message (and the code, unless 0) and ends the
// program with -1, its clean-up routine skipped. The report shows in the
// frame's error box once the ui has started (ShowFatalErrorsInABox,
// frame/ui/window.h), and goes to the debugger output until then and in a
// program without windows. A fatal error raised while one is reported ends
// the program at once.
[[noreturn]] void FatalError(const char* message, int32_t code);
// From now on FatalError writes its report to the debugger output instead
// of a box: for a program that runs unattended, with nobody to press OK.
void SendFatalErrorsToDebugger();
// From now on FatalError hands its report and exit code to reporter (null:
// none) before it ends the process, and ends it with exitCode instead of -1.
void SetFatalErrorEnding(int32_t exitCode, void (*reporter)(const char* report, int32_t exitCode));
