// Events reach the program's handlers here.
#include "frame/ui/window_model.h"

namespace {

// Raised while a window is being created, so that no handler sees it half
// made.
int32_t SuspendCount;

}  // namespace

void SuspendEvents() {
    SuspendCount++;
}

void ResumeEvents() {
    SuspendCount--;
}

bool RaiseEvent(uint32_t windowNumber, uint32_t unitNumber, int32_t event) {
    if (SuspendCount > 0)
        return false;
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
