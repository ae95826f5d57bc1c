// The translation and dispatch that the main loop and ProcessEvents share.
// Frame code only.
#pragma once

#include <windows.h>

void DispatchFrameMessage(MSG* message);

// RunMessageLoop has been entered: from then on the last window's end posts
// the quit message that ends it.
bool MessageLoopEntered();
