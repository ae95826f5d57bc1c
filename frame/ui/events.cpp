// Events reach the program's handlers here.
#include "frame/ui/window_model.h"

// No event is raised while a window is being made: events come from the
// window procedures' handling of a close request and of the mouse, which the
// frame dispatches only from its loops, and CreateFormWindow dispatches none.
bool RaiseEvent(uint32_t windowNumber, uint32_t unitNumber, int32_t event) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    if (!window)
        FatalError("未找到引发事件的窗口", 0);
    Unit* unit = FindUnit(window, unitNumber);
    if (!unit)
        FatalError("未找到引发事件的窗口组件", 0);
    for (int32_t i = 0; i < unit->eventCount; i++) {
        if (unit->events[i].event != event)
            continue;
        EventHandler handler = unit->events[i].handler;
        if (!handler)
            return false;
        // The handler may destroy the window and with it the unit.
        handler();
        return true;
    }
    return false;
}
