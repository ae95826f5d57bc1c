// What the Label and the TransLabel share: a text drawn in a font, a colour,
// an alignment and with or without word wrap; the properties that set them;
// and the control that shows it, made, painted and released alike. Each
// kind says what is its own in a LabelKindParts. Frame code only.
#pragma once

#include "frame/ui/control_kind.h"

#include <windows.h>

struct LabelState;

// What makes a label kind a kind of its own.
struct LabelKindParts {
    const char* className;
    DWORD extendedStyle;
    // Its text properties' numbers, and one past its last property's.
    int32_t text, textEffect, font, textColour, horizontalAlignment, verticalAlignment, wordWrap;
    int32_t propertyEnd;
    // Its state: stateSize bytes that begin with a LabelState. start fills
    // the kind's own part from the kind block, release releases it (null:
    // the kind has no part of its own).
    size_t stateSize;
    void (*start)(LabelState* state, const KindBlock& block);
    void (*release)(LabelState* state);
    // Paints area (inside client) below the text; null: nothing, the
    // background shows through.
    void (*paintBackground)(HDC dc, LabelState* state, const RECT& client, const RECT& area);
    // The control has moved or changed size; null: nothing to do.
    void (*moved)(HWND control);
};

// The state of a label kind's control: its kind, its numeric properties by
// number (from the kind block on), its text and its font.
struct LabelState {
    const LabelKindParts* kind;
    int32_t numbers[kMostKindProperties];
    Text text;
    HFONT font;         // null: the system's default GUI font
    bool textChanged;   // a new text not painted yet
    int32_t progress;   // the percentage it shows as a progress bar; -1: none
};

// A font from a 60-byte LOGFONTA block, with the character set, precisions,
// quality and pitch replaced; any other block gives null.
HFONT CreateFormFont(ByteReader block);

// The label kind's control, hidden, at the unit's place; null when it cannot
// be made.
HWND CreateLabelControl(const LabelKindParts* kind, const Unit* unit, const KindBlock& block, HWND parent);

// The control's state; null before its first message and after its last.
LabelState* LabelStateOf(HWND control);

// A written text property: the text (the control's window text as well),
// the text effect (0 to 3), an alignment (0 to 2), the word wrap (0 or 1) or
// the text colour, stored; false for any other property. The font cannot be
// written: a written value is a number or a text.
bool WriteLabelTextProperty(HWND control, int32_t property, PropertyValue value);

// Makes the label a progress bar for screen readers, at percent (clamped to
// 0 to 100); a change of the percentage is announced to them.
void SetLabelProgress(HWND control, int32_t percent);

// A numeric property as stored; 0 for a number past the kind's.
int32_t ReadLabelProperty(HWND control, int32_t property);
