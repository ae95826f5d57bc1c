// What a screen reader reads of a control, from this process: its role and
// value through the control's accessible object.
#pragma once

#include <windows.h>

#include <string>

struct Reading {
    LONG role = 0;  // 0: the control could not be read
    std::wstring value;  // empty: it has none
};

Reading ReadAccessible(HWND control);

// The percentage of a value such as "42%"; -1 for anything else.
int PercentOf(const std::wstring& value);
