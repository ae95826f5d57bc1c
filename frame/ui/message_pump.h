// The translation and dispatch that the main loop and ProcessEvents share.
#pragma once

#include <windows.h>

void DispatchFrameMessage(MSG* message);
