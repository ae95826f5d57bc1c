// Waiting for a state by looking at it again and again, never for a time.
#pragma once

#include <windows.h>

// True as soon as condition() is; false if it still is not after timeoutMs.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
}
