// What a control tells screen readers: its answer to WM_GETOBJECT. Frame
// code only.
#pragma once

#include <windows.h>

enum AccessibleKind {
    kAccessibleButton,  // a push button, named by its window text, pressed by its default action
    kAccessibleText,    // text, named by its window text; without text it is decoration
};

// Answers WM_GETOBJECT: the control's own accessible object for its client
// area; any other request, or one that cannot be met, goes to the system.
LRESULT AnswerGetObject(HWND control, AccessibleKind kind, WPARAM wParam, LPARAM lParam);
