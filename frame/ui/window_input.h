// The window kind's handling of input before it is dispatched. Frame code
// only.
#pragma once

#include <windows.h>

// Drag anywhere and Esc closes; true when the message has been dealt with
// and must not be dispatched again.
bool HandleWindowInput(MSG* message);
