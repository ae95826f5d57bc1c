// Painting part of a window at once, inside a handler that dispatches no
// messages.
#pragma once

#include <windows.h>

// Repaints the area (in the window's client coordinates) from the bottom
// up: the window's own background, then every visible control that
// overlaps it, from the lowest to the highest. Only that area: a control
// elsewhere with a repaint pending keeps it for the paint cycle.
void RepaintFromBelow(HWND window, RECT area);
