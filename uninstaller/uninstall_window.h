// The uninstall as the window runs it: confirmed by its button, then
// checked and worked on a thread of its own, while the window's thread only
// runs the window and shows how the work goes.
#pragma once

#include <stdint.h>

// The confirm button: the checks, and on their passing the work. A refusal
// shows in the question's place and the window stays; while the work runs,
// a second press starts nothing.
void RunUninstall();

// The window's notified event: shows what the work has reported (the
// progress mode, the current file, the fill) and, when it has ended, ends
// the program with the work's exit code, having told the user first what
// it left behind.
void ShowUninstallProgress();

// Whether the work runs (from the confirm button's press, unless the checks
// refuse): the window's close and cancel no longer end the program then,
// and its end waits for the work.
bool UninstallBegun();

// After the window has gone: waits for the work that has begun, tells the
// user what it left behind, and returns its exit code.
int32_t AwaitUninstallWork();

// Sets the progress fill to 4 pixels per percent, 0 to 400.
void SetProgress(int32_t percent);
