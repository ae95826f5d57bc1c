// The translation and dispatch that the main loop and ProcessEvents share.
// Frame code only.
#pragma once

#include <windows.h>

void DispatchFrameMessage(MSG* message);
