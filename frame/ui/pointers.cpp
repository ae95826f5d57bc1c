// Mouse pointers: the unit's own pointer cursor over its control, else the
// class pointer.
#include "frame/ui/pointers.h"
#include "frame/ui/window_model.h"

HCURSOR PointerCursor(int32_t pointer) {
    static const WORD kSystemPointers[] = {
        32512,  // arrow
        32515,  // cross
        32513,  // I-beam
        32514,  // hourglass
        32651,  // help arrow
        32650,  // arrow with hourglass
        32648,  // "no"
        32646,  // four-headed arrow
        32643,  // north-east to south-west
        32645,  // north to south
        32642,  // north-west to south-east
        32644,  // west to east
        32516,  // up arrow
        kPointerHand,
    };
    int32_t identifier = pointer;
    if (pointer >= 1 && pointer <= 14)
        identifier = kSystemPointers[pointer - 1];
    else if (pointer < 15)
        return nullptr;
    // Not every system has a hand, so the program brings its own.
    if (identifier == kPointerHand)
        return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHandCursorResource));
    if (identifier > 0xFFFF)
        return nullptr;
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(identifier));
}

bool ShowUnitPointer(HWND hwnd, HWND target, UINT hitTest) {
    WindowTemplate* window = FindLoadedWindow(hwnd);
    if (!window || hitTest != HTCLIENT)
        return false;
    Unit* unit = FindUnitByControl(window, target);
    if (!unit || !unit->cursor)
        return false;
    SetCursor(unit->cursor);
    return true;
}
