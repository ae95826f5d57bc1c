// The screen's refresh as a clock, for work that a person sees no sooner
// than the next refresh: drawing a file name, telling the window of one.
#pragma once

#include <windows.h>

struct RefreshClock {
    LONGLONG interval;  // one refresh, in performance-counter ticks
    LONGLONG last;      // when it was last due
};

// A clock that is due at once.
RefreshClock StartRefreshClock();

// True once a refresh has passed since the clock was last due; it is then
// due again a refresh from now.
bool RefreshDue(RefreshClock* clock);
