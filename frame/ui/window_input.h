// The window kind's handling of input before it is dispatched. Frame code
// only.
#pragma once

#include <windows.h>

// Drag anywhere, Esc closes, Tab moves the focus and keys show the keyboard
// cues; true when the message has been dealt with
// and must not be dispatched again.
bool HandleWindowInput(MSG* message);
