// Mouse pointers of units. Frame code only.
#pragma once

#include <windows.h>
#include <stdint.h>

// The program's own hand pointer, which every program carries.
const WORD kHandCursorResource = 1032;

// The cursor of a pointer number: 1 to 14 the system's pointers in their
// order, 15 and up a system pointer identifier; 0 and anything unknown null
// (the class pointer shows).
HCURSOR PointerCursor(int32_t pointer);

// Answers WM_SETCURSOR of a loaded window: shows the pointer cursor of the
// unit under the pointer, if it has one; false leaves it to the class.
bool ShowUnitPointer(HWND window, HWND target, UINT hitTest);
