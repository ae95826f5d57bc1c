// The kinds of unit: each creates its system window from a unit and applies
// and reports its own properties (numbers 8 and up). Frame code only.
#pragma once

#include "frame/text/text.h"
#include "frame/ui/kind_block.h"
#include "frame/ui/window_model.h"

// A value on its way to a kind: numeric properties use number, text
// properties text (never null).
struct PropertyValue {
    int32_t number;
    const char* text;
};

struct ControlKind {
    const KindLayout* layout;  // its number, block version and fields
    bool movesWindow;  // a press on it drags its window (drag anywhere)
    // Creates the control hidden from the unit and its kind block as read;
    // parent null for the window's own unit. Null when it cannot be created.
    HWND (*create)(uint32_t window, const Unit* unit, const KindBlock& block, HWND parent);
    // property is a property number of the kind's own, 8 and up.
    void (*propertyChanged)(HWND control, int32_t property, PropertyValue value);
    int32_t (*read)(HWND control, int32_t property);
};

// Named by the forms that use them (tools/form_compiler.py); the frame
// itself names the window kind only, which every form has.
extern const ControlKind WindowKind;
extern const ControlKind PictureButtonKind;
extern const ControlKind LabelKind;
extern const ControlKind TransLabelKind;

// The kind of that number among the form's kinds; null for none.
const ControlKind* FindControlKind(const FormData* form, uint32_t number);

// The version word that starts every kind block.
inline uint32_t KindBlockVersion(const Unit* unit) {
    uint32_t version = 0;
    if (unit->kindBlockSize >= 4)
        memcpy(&version, unit->kindBlock, 4);
    return version;
}

// The unit's kind block read by its kind's layout; false when it is not
// whole.
inline bool ReadUnitBlock(const Unit* unit, KindBlock* block) {
    return ReadKindBlock(*unit->kind->layout, MakeReader(unit->kindBlock, unit->kindBlockSize), block);
}

// Registers a class of the frame once, with its procedure: double clicks,
// full redraw on resize, the arrow pointer, no background brush. False when
// a class of that name exists with another procedure, or none could be
// registered.
bool RegisterControlClass(const char* name, WNDPROC procedure);

// A colour of the form, with 0xFF000000 standing for the button face.
COLORREF FormColour(uint32_t colour, int systemColour);
const uint32_t kDefaultColour = 0xFF000000;

inline int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

// Conversions of written values: a numbered choice from 0 to high (a
// negative value becomes 0) and a boolean (non-zero becomes 1).
inline int32_t ChoiceValue(int32_t value, int32_t high) {
    return Clamp(value, 0, high);
}

inline int32_t BooleanValue(int32_t value) {
    return value != 0;
}

// Creates a kind's child window, hidden, at the unit's place, disabled and
// in the Tab order by its flags; state becomes the window's user data from
// its first message on.
HWND CreateChildControl(const char* className, DWORD extendedStyle, const Unit* unit, HWND parent,
                        const char* text, void* state);

// The state that CreateChildControl attached; null before and after.
void* ControlState(HWND control);

// Every control procedure passes its messages through this first: it
// attaches the state on WM_NCCREATE.
void AttachControlState(HWND control, UINT message, LPARAM lParam);

// A text of a kind block as a new Text (null when empty).
Text CopyBlockText(ByteReader text);

// Replaces a kind's stored text by a copy of text.
void StoreText(Text* stored, const char* text);
