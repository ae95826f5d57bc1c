// Creating a window and its controls from the window's template.
#include "frame/ui/control_kind.h"
#include "frame/ui/pointers.h"

namespace {

// A unit can be made when its kind is known and its kind block is no newer
// than the kind reads.
bool CanCreate(const Unit* unit) {
    return unit->kind && KindBlockVersion(unit) <= unit->kind->layout->version;
}

HWND CreateUnit(uint32_t window, const Unit* unit, HWND parent) {
    KindBlock block;
    if (!ReadUnitBlock(unit, &block))
        return nullptr;
    return unit->kind->create(window, unit, block, parent);
}

bool CreateUnits(WindowTemplate* window) {
    Unit* units = window->loaded;
    units[0].control = CreateUnit(window->number, &units[0], nullptr);
    if (!units[0].control)
        return false;
    // Each a hidden child of the window. The system puts each new child
    // below those made before it, so made from the first to the last they
    // lie stacked as StackControls wants them.
    for (int32_t i = 1; i < window->unitCount; i++) {
        units[i].control = CreateUnit(window->number, &units[i], units[0].control);
        if (!units[i].control)
            return false;
    }
    return true;
}

// An earlier control lies above a later one where they overlap; a control
// that lies so already is left alone (a move costs the system a round of
// messages).
void StackControls(WindowTemplate* window) {
    HWND above = HWND_TOP;
    for (int32_t i = 1; i < window->unitCount; i++) {
        HWND control = window->loaded[i].control;
        HWND before = GetWindow(control, GW_HWNDPREV);
        if (above == HWND_TOP ? before != nullptr : before != above)
            SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        above = control;
    }
}

}  // namespace

bool CreateFormWindow(uint32_t number) {
    WindowTemplate* window = FindWindowTemplate(number);
    if (!window)
        return false;
    if (window->loaded)
        return true;
    if (window->units[0].kindNumber != kKindWindow)
        return false;
    for (int32_t i = 0; i < window->unitCount; i++) {
        if (!CanCreate(&window->units[i]))
            return false;
    }

    MakeWorkingCopy(window);
    if (!CreateUnits(window)) {
        // Destroying the window drops the working copy with it.
        HWND made = window->loaded[0].control;
        if (made)
            DestroyWindow(made);
        DropWorkingCopy(window);
        return false;
    }
    StackControls(window);
    for (int32_t i = 0; i < window->unitCount; i++) {
        Unit* unit = &window->loaded[i];
        unit->cursor = PointerCursor(unit->pointer);
        if (i > 0)
            ShowWindow(unit->control, (unit->flags & kUnitVisible) ? SW_SHOWNA : SW_HIDE);
    }
    return true;
}
