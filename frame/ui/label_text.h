// The text of the Label and the TransLabel: font, colour, alignment and word
// wrap. Frame code only.
#pragma once

#include "frame/ui/byte_reader.h"

#include <windows.h>

struct LabelTextStyle {
    HFONT font;  // null: the system's default GUI font
    uint32_t colour;
    int32_t horizontal;  // 0 left, 1 centre, 2 right
    int32_t vertical;    // 0 top, 1 middle, 2 bottom
    int32_t wordWrap;
};

// A font from a 60-byte LOGFONTA block, with the character set, precisions,
// quality and pitch replaced; any other block gives null.
HFONT CreateFormFont(ByteReader block);

// Draws the text with a transparent background; an ampersand underlines the
// character after it.
void DrawLabelText(HDC dc, const char* text, const RECT& rect, const LabelTextStyle& style);
