// The uninstaller's window as a screen reader meets it, from another
// process: each control's accessible object, asked for as readers ask
// (AccessibleObjectFromWindow), with its role, name, state and default
// action; and the cancel button pressed through it.
#include "tests/harness/accessible_iid.h"
#include "tests/harness/uninstaller_window_fixture.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <ostream>
#include <string>

namespace {

// The hidden parts of the progress (uninstaller/forms/uninstaller.form).
const SkinPlace kProgressText = {80, 176, 400, 16, nullptr};
const SkinPlace kProgressFill = {80, 197, 50, 5, nullptr};
const SkinPlace kProgressBackground = {80, 197, 401, 6, nullptr};

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::wstring Taken(BSTR text) {
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return taken;
}

// What a reader reads of one object.
struct Read {
    HRESULT found = E_FAIL;
    LONG role = 0;
    std::wstring name;
    LONG state = 0;
    std::wstring action;
};

Read ReadObject(HWND hwnd, LONG object) {
    Read read;
    IAccessible* accessible = nullptr;
    read.found = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(object), kIidAccessible,
                                            reinterpret_cast<void**>(&accessible));
    if (FAILED(read.found) || !accessible)
        return read;
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(accessible->get_accRole(Self(), &value)) && value.vt == VT_I4)
        read.role = value.lVal;
    VariantClear(&value);
    if (SUCCEEDED(accessible->get_accState(Self(), &value)) && value.vt == VT_I4)
        read.state = value.lVal;
    VariantClear(&value);
    BSTR text = nullptr;
    if (accessible->get_accName(Self(), &text) == S_OK)
        read.name = Taken(text);
    text = nullptr;
    if (accessible->get_accDefaultAction(Self(), &text) == S_OK)
        read.action = Taken(text);
    accessible->Release();
    return read;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) {
        char hex[8];
        wsprintfA(hex, c < 128 ? "%c" : "\\u%04X", c);
        narrow += hex;
    }
    return narrow;
}

struct ControlCase {
    const char* what;
    SkinPlace place;
    LONG role;
    const wchar_t* name;  // empty: none
    LONG state;           // of the states below
    const wchar_t* action;
};

const LONG kStatesLookedAt = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED |
                             STATE_SYSTEM_DEFAULT | STATE_SYSTEM_UNAVAILABLE;

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.what;
}

using UninstallerAccessibility = UninstallerWindowTest;

class UninstallerControlAccessibility : public UninstallerWindowTest,
                                        public testing::WithParamInterface<ControlCase> {};

}  // namespace

// Buttons are push buttons named by their captions, pressed by their default
// action; the confirm button has the focus. The question is text named by
// its words; the hidden progress and the pictures that only decorate it are
// not announced.
TEST_P(UninstallerControlAccessibility, TellsItsRoleNameStateAndAction) {
    HWND control = ControlAt(GetParam().place);
    ASSERT_TRUE(control);
    Read read = ReadObject(control, OBJID_CLIENT);
    ASSERT_EQ(read.found, S_OK);
    EXPECT_EQ(read.role, GetParam().role);
    EXPECT_EQ(Narrow(read.name), Narrow(GetParam().name));
    EXPECT_EQ(read.state & kStatesLookedAt, GetParam().state) << std::hex << read.state;
    EXPECT_EQ(Narrow(read.action), Narrow(GetParam().action));
}

INSTANTIATE_TEST_SUITE_P(UninstallerWindow, UninstallerControlAccessibility, testing::Values(
    ControlCase{"Confirm", kConfirmButton, ROLE_SYSTEM_PUSHBUTTON, L"确定",
                STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT, L"Press"},
    ControlCase{"Cancel", kCancelButton, ROLE_SYSTEM_PUSHBUTTON, L"取消", STATE_SYSTEM_FOCUSABLE, L"Press"},
    ControlCase{"Minimise", kMinimiseButton, ROLE_SYSTEM_PUSHBUTTON, L"最小化", 0, L"Press"},
    ControlCase{"Close", kCloseButton, ROLE_SYSTEM_PUSHBUTTON, L"关闭", 0, L"Press"},
    ControlCase{"Question", kQuestionLabel, ROLE_SYSTEM_STATICTEXT, L"您确定要删除柚光视听么？", 0, L""},
    ControlCase{"ProgressText", kProgressText, ROLE_SYSTEM_STATICTEXT, L"", STATE_SYSTEM_INVISIBLE, L""},
    ControlCase{"ProgressFill", kProgressFill, ROLE_SYSTEM_STATICTEXT, L"", STATE_SYSTEM_INVISIBLE, L""},
    ControlCase{"ProgressBackground", kProgressBackground, ROLE_SYSTEM_STATICTEXT, L"", STATE_SYSTEM_INVISIBLE,
                L""}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.what); });

// The window is named by its localised title, not the form's: the system's
// own object for it says so. (Wine's object for the frame, OBJID_WINDOW,
// tells no role or name at all; Windows' names it by the same title.)
TEST_F(UninstallerAccessibility, NamesTheWindowByItsTitle) {
    Read client = ReadObject(window, OBJID_CLIENT);
    ASSERT_EQ(client.found, S_OK);
    EXPECT_EQ(client.role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(Narrow(client.name), Narrow(L"柚光视听卸载程序"));
}

// As a reader presses it: the program ends with 0, as a click ends it.
TEST_F(UninstallerAccessibility, TheCancelButtonsDefaultActionEndsTheProgramWithZero) {
    HWND cancel = ControlAt(kCancelButton);
    ASSERT_TRUE(cancel);
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(cancel, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    // The press ends the program, which may be gone before its answer
    // has reached this side.
    HRESULT pressed = accessible->accDoDefaultAction(Self());
    EXPECT_TRUE(pressed == S_OK || pressed == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED) ||
                pressed == RPC_E_DISCONNECTED)
        << std::hex << pressed;
    accessible->Release();
    EXPECT_EQ(WaitChild(child, 5000), 0u);
}
