// Writing and reading the properties of units. The common properties live
// in the unit record; 8 and up belong to the unit's kind.
#include "frame/ui/control_kind.h"
#include "frame/ui/display_scale.h"
#include "frame/ui/kind_block.h"
#include "frame/ui/label_text.h"
#include "frame/ui/pointers.h"
#include "frame/ui/repaint.h"

namespace {

const int32_t kLargestPlace = 32627;

// The unit's control counts as live while its system window exists.
bool IsLive(const Unit* unit) {
    return unit->control && IsWindow(unit->control);
}

// Where the unit's edges fall on the display (frame/ui/display_scale.h); a
// top-level window's size is its own, wherever it stands.
RECT LivePlace(const Unit* unit, bool topLevel) {
    RECT place = ScaledPlace(unit->left, unit->top, unit->width, unit->height);
    if (topLevel) {
        place.right = place.left + ScaleEdge(unit->width);
        place.bottom = place.top + ScaleEdge(unit->height);
    }
    return place;
}

void Move(const Unit* unit, bool topLevel) {
    RECT place = LivePlace(unit, topLevel);
    SetWindowPos(unit->control, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(unit->control, nullptr, FALSE);
}

// A shown control that changes size is painted at once, where it was and
// where it is now, without waiting for the paint cycle: a handler that
// dispatches no messages still shows a growing progress fill. Nothing else
// is painted: a text label elsewhere that is marked for one more repaint
// would draw its text over itself.
void PaintResized(HWND control, RECT before) {
    HWND window = GetParent(control);
    if (!window || !IsWindowVisible(control))
        return;
    RECT after, area;
    GetWindowRect(control, &after);
    UnionRect(&area, &before, &after);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
    RepaintFromBelow(window, area);
}

// The new width or height with the present other side, in place.
void Resize(const Unit* unit, int32_t property, bool topLevel) {
    RECT before;
    GetWindowRect(unit->control, &before);
    RECT place = LivePlace(unit, topLevel);
    int width = property == kPropertyWidth ? place.right - place.left : before.right - before.left;
    int height = property == kPropertyHeight ? place.bottom - place.top : before.bottom - before.top;
    // A progress fill is written once a file but changes at most a hundred
    // times: an unchanged size costs nothing.
    if (width == before.right - before.left && height == before.bottom - before.top)
        return;
    SetWindowPos(unit->control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!topLevel)
        PaintResized(unit->control, before);
}

void SetFlag(Unit* unit, uint32_t flag, bool set) {
    unit->flags = set ? unit->flags | flag : unit->flags & ~flag;
}

void WriteCommon(WindowTemplate* window, Unit* unit, int32_t property, PropertyValue value) {
    bool live = IsLive(unit);
    bool topLevel = window->loaded && unit == &window->loaded[0];
    switch (property) {
    case kPropertyLeft:
    case kPropertyTop:
        (property == kPropertyLeft ? unit->left : unit->top) = Clamp(value.number, -kLargestPlace, kLargestPlace);
        if (live)
            Move(unit, topLevel);
        break;
    case kPropertyWidth:
    case kPropertyHeight:
        (property == kPropertyWidth ? unit->width : unit->height) = Clamp(value.number, 0, kLargestPlace);
        if (live)
            Resize(unit, property, topLevel);
        break;
    case kPropertyTag:
        if (unit->tagOwned)
            FreeBlock(unit->tag);
        unit->tag = CopyText(value.text);
        unit->tagOwned = true;
        break;
    case kPropertyVisible:
        SetFlag(unit, kUnitVisible, value.number != 0);
        if (live)
            ShowWindow(unit->control, value.number == 0 ? SW_HIDE : topLevel ? SW_SHOW : SW_SHOWNA);
        break;
    case kPropertyDisabled:
        SetFlag(unit, kUnitDisabled, value.number != 0);
        if (live)
            EnableWindow(unit->control, value.number == 0);
        break;
    case kPropertyPointer:
        unit->pointer = value.number;
        if (window->loaded)
            unit->cursor = PointerCursor(value.number);
        break;
    }
}

void Write(uint32_t windowNumber, uint32_t unitNumber, int32_t property, PropertyValue value) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    if (!window)
        FatalError("未载入欲访问窗口组件所在的窗口", 0);
    Unit* unit = FindUnit(window, unitNumber);
    if (!unit)
        return;
    if (property >= 0 && property < kFirstKindProperty) {
        WriteCommon(window, unit, property, value);
        return;
    }
    if (!IsLive(unit))
        FatalError("指定窗口尚未载入", 0);
    if (unit->kind && property >= kFirstKindProperty)
        unit->kind->propertyChanged(unit->control, property, value);
}

}  // namespace

void WriteProperty(uint32_t window, uint32_t unit, int32_t property, int32_t value) {
    Write(window, unit, property, PropertyValue{value, ""});
}

void WriteProperty(uint32_t window, uint32_t unit, int32_t property, const char* value) {
    Write(window, unit, property, PropertyValue{0, value ? value : ""});
}

void WriteProgressValue(uint32_t windowNumber, uint32_t unitNumber, int32_t percent) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    Unit* unit = window ? FindUnit(window, unitNumber) : nullptr;
    if (unit && IsLive(unit) && (unit->kind == &LabelKind || unit->kind == &TransLabelKind))
        SetLabelProgress(unit->control, percent);
}

// A picture travels as its bytes in the text and their count in the number.
void WritePictureProperty(uint32_t window, uint32_t unit, int32_t property, const uint8_t* picture,
                          uint32_t size) {
    if (property >= kFirstKindProperty && size <= 0x7FFFFFFF)
        Write(window, unit, property, PropertyValue{static_cast<int32_t>(size), reinterpret_cast<const char*>(picture)});
}

const uint8_t* FormPicture(uint32_t windowNumber, uint32_t unitNumber, int32_t property, uint32_t* size) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    const Unit* unit = window ? FindUnit(window, unitNumber) : nullptr;
    KindBlock block;
    *size = 0;
    if (!unit || !unit->kind || property < kFirstKindProperty || property >= kMostKindProperties ||
        !ReadKindBlock(*unit->kind->layout, MakeReader(unit->kindBlock, unit->kindBlockSize), &block))
        return nullptr;
    *size = BytesLeft(&block.blocks[property]);
    return *size ? block.blocks[property].at : nullptr;
}

int32_t ReadProperty(uint32_t windowNumber, uint32_t unitNumber, int32_t property) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    Unit* unit = window ? FindUnit(window, unitNumber) : nullptr;
    if (!unit)
        return 0;
    switch (property) {
    case kPropertyLeft:
        return unit->left;
    case kPropertyTop:
        return unit->top;
    case kPropertyWidth:
        return unit->width;
    case kPropertyHeight:
        return unit->height;
    case kPropertyVisible:
        return (unit->flags & kUnitVisible) != 0;
    case kPropertyDisabled:
        return (unit->flags & kUnitDisabled) != 0;
    case kPropertyPointer:
        return unit->pointer;
    }
    if (property < kFirstKindProperty || !unit->kind || !IsLive(unit))
        return 0;
    return unit->kind->read(unit->control, property);
}
