// The display's scale. Forms give places and sizes for 96 dpi; the frame
// draws them at the scale in force when the program started, which a
// program that declares itself DPI-aware is told by the system. Frame code
// and programs alike.
#pragma once

#include <windows.h>
#include <stdint.h>

const int32_t kFormDpi = 96;

// The system's dpi, read once: 96 at 100 %, 192 at 200 %.
int32_t DisplayDpi();

// A form's coordinate at the display's scale. Every edge is scaled, not a
// size: a control's right edge is ScaleEdge(left + width), so that controls
// that touch at 100 % still touch.
inline int32_t ScaleEdge(int32_t edge) {
    return MulDiv(edge, DisplayDpi(), kFormDpi);
}

// The form's rectangle (left, top, width, height) at the display's scale.
inline RECT ScaledPlace(int32_t left, int32_t top, int32_t width, int32_t height) {
    RECT place = {ScaleEdge(left), ScaleEdge(top), ScaleEdge(left + width), ScaleEdge(top + height)};
    return place;
}
