#include "tests/harness/accessible_reading.h"
#include "tests/harness/accessible_iid.h"

#include <oleacc.h>

#include <cwchar>

Reading ReadAccessible(HWND control) {
    Reading reading;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible)
        return reading;
    VARIANT self, role;
    VariantInit(&self);
    VariantInit(&role);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) {
        reading.role = role.lVal;
        if (accessible->get_accValue(self, &value) == S_OK && value)
            reading.value.assign(value, SysStringLen(value));
    }
    SysFreeString(value);
    accessible->Release();
    return reading;
}

int PercentOf(const std::wstring& value) {
    int percent = -1, length = 0;
    wchar_t sign = 0;
    if (swscanf(value.c_str(), L"%d%lc%n", &percent, &sign, &length) != 2 || sign != L'%' ||
        static_cast<size_t>(length) != value.size() || percent < 0 || percent > 100)
        return -1;
    return percent;
}
