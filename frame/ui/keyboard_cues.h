// The keyboard cues (the focus cue): hidden while a window is used with the
// mouse alone, as the system's dialogs keep them, and shown from its first
// key on. The window keeps the state, by the system's messages
// (WM_CHANGEUISTATE, WM_QUERYUISTATE); its controls hear of each change
// (WM_UPDATEUISTATE) and draw the cue by it. Frame code only.
#pragma once

#include <windows.h>

// A WM_CHANGEUISTATE `change` applied to a window's cues (UISF_ flags of
// the cues hidden now), each control told when they change. A user who
// wants the cues always (SPI_GETKEYBOARDCUES) never has them hidden.
void ChangeKeyboardCues(HWND window, LRESULT* cues, WPARAM change);

// A key has been used in the window: its cues show from now on.
void ShowKeyboardCues(HWND window);

// The focus cue shows on the focused control once its window's keyboard
// cues are on.
bool ShowsFocusCue(HWND control);
void DrawFocusCue(HDC dc, const RECT& client);
