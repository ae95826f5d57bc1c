// The `TransLabel` kind: text without a background of its own, drawn over
// whatever lies behind it (frame/ui/label_text.h).
#include "frame/ui/kind_layouts.h"
#include "frame/ui/label_text.h"
#include "frame/ui/repaint.h"

namespace {

// Repaints the label's area at once from the bottom up, the label among the
// controls, so that a new text is drawn over a clean background and never
// shows the old one through. The label is painted then, and needs no
// more: painted again by itself, without what lies below, its text would
// be drawn over itself and look bolder.
void Refresh(HWND hwnd) {
    HWND window = GetParent(hwnd);
    if (!window || !IsWindowVisible(hwnd))
        return;
    RECT area;
    GetWindowRect(hwnd, &area);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
    RepaintFromBelow(window, area);
}

const LabelKindParts kTransLabelParts = {
    "WTTransLabel", WS_EX_TRANSPARENT,
    kTransLabelText, kTransLabelTextEffect, kTransLabelFont, kTransLabelTextColour,
    kTransLabelHorizontalAlignment, kTransLabelVerticalAlignment, kTransLabelWordWrap, kTransLabelPropertyEnd,
    sizeof(LabelState), nullptr, nullptr, nullptr, Refresh,
};

HWND CreateTransLabel(uint32_t, const Unit* unit, const KindBlock& block, HWND parent) {
    return CreateLabelControl(&kTransLabelParts, unit, block, parent);
}

// Every change is stored and then shown at once; the font cannot be written.
void TransLabelPropertyChanged(HWND hwnd, int32_t property, PropertyValue value) {
    if (WriteLabelTextProperty(hwnd, property, value))
        Refresh(hwnd);
}

}  // namespace

extern const ControlKind TransLabelKind = {
    &kTransLabelLayout, false, CreateTransLabel, TransLabelPropertyChanged, ReadLabelProperty,
};
