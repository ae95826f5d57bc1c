// What a control tells screen readers: its answer to WM_GETOBJECT. Frame
// code only.
#pragma once

#include <windows.h>
#include <stdint.h>

enum AccessibleKind {
    kAccessibleButton,  // a push button, named by its window text, pressed by its default action
    kAccessibleText,    // text, named by its window text; without text it is decoration
    kAccessibleProgress,  // a progress bar, its value the percentage (LabelProgress)
};

// The percentage that a progress bar shows, 0 to 100 (frame/ui/label_text.h).
int32_t LabelProgress(HWND control);

// Answers WM_GETOBJECT: the control's own accessible object for its client
// area; any other request, or one that cannot be met, goes to the system.
LRESULT AnswerGetObject(HWND control, AccessibleKind kind, WPARAM wParam, LPARAM lParam);
