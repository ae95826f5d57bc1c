// The `window` kind: the form's top-level window, borderless, painted with
// its background picture, closed by the system's close request.
#include "frame/ui/control_kind.h"
#include "frame/ui/display_scale.h"
#include "frame/ui/icon_file.h"
#include "frame/ui/keyboard_cues.h"
#include "frame/ui/kind_layouts.h"
#include "frame/ui/picture.h"
#include "frame/ui/pointers.h"

namespace {

// The live window: its properties, background picture, icons and font.
struct WindowState {
    uint32_t window;
    uint32_t unit;
    int32_t numbers[kWindowPropertyEnd];
    Text title;
    Text helpFile;
    Picture background;
    HICON bigIcon;
    HICON smallIcon;
    HFONT font;
    HWND focus;  // the control that had the focus when the window last lost it
    LRESULT keyboardCues;  // UISF_ flags: the cues its controls hide now
};

WindowState* StateOf(HWND hwnd) {
    return static_cast<WindowState*>(ControlState(hwnd));
}

// Windows without a taskbar button are owned by this hidden window.
HWND FrameOwnerWindow() {
    static HWND owner;
    if (!owner) {
        RegisterControlClass("WTFrameOwner", DefWindowProcA);
        owner = CreateWindowExA(0, "WTFrameOwner", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    return owner;
}

// Centred in the work area (the screen without the taskbar) of the monitor
// that new windows open on; a window larger than it keeps its top-left
// corner inside it, so that its title and buttons stay in reach.
POINT CentredInWorkArea(int32_t width, int32_t height) {
    const POINT origin = {0, 0};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfoA(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &monitor))
        area = monitor.rcWork;
    POINT place;
    place.x = area.left + (area.right - area.left - width) / 2;
    place.y = area.top + (area.bottom - area.top - height) / 2;
    if (place.x < area.left)
        place.x = area.left;
    if (place.y < area.top)
        place.y = area.top;
    return place;
}

void PaintWindowArea(HWND hwnd, HDC dc, const RECT& area) {
    WindowState* state = StateOf(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    PaintPictureBackground(dc, &state->background, state->numbers[kWindowPictureMode], client, area,
                           FormColour(static_cast<uint32_t>(state->numbers[kWindowBackgroundColour]), COLOR_BTNFACE));
}

void PaintWindow(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    PaintWindowArea(hwnd, dc, paint.rcPaint);
    EndPaint(hwnd, &paint);
}

// The background alone, into a DC of the caller's (the TransLabel refresh).
void PrintWindowBackground(HWND hwnd, HDC dc) {
    RECT area;
    if (GetClipBox(dc, &area) != NULLREGION)
        PaintWindowArea(hwnd, dc, area);
}

// The system's close request: the may-close event first. Handlers give no
// answer, so a close that reaches here always goes ahead.
void CloseFormWindow(HWND hwnd) {
    WindowState* state = StateOf(hwnd);
    // After the exit tidy-up has released the templates there is no one to
    // ask.
    if (FindLoadedWindow(hwnd))
        RaiseEvent(state->window, state->unit, kWindowMayCloseEvent);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
}

bool CanTakeFocus(HWND control) {
    return control && IsWindowVisible(control) && IsWindowEnabled(control);
}

// The default button, as the system's buttons say it of themselves.
BOOL CALLBACK FindDefaultButton(HWND control, LPARAM found) {
    if (!CanTakeFocus(control) || !(SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = control;
    return FALSE;
}

// The window hands the focus on to a control, as a dialog does: to the one
// that had it, else to the default button, else to the first in the Tab
// order; without any it keeps the focus itself.
void PassFocusOn(HWND hwnd) {
    HWND control = StateOf(hwnd)->focus;
    if (!IsChild(hwnd, control) || !CanTakeFocus(control)) {
        control = nullptr;
        EnumChildWindows(hwnd, FindDefaultButton, reinterpret_cast<LPARAM>(&control));
    }
    if (!control)
        control = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (control && control != hwnd)
        SetFocus(control);
}

void RememberFocus(HWND hwnd) {
    HWND focus = GetFocus();
    if (IsChild(hwnd, focus))
        StateOf(hwnd)->focus = focus;
}

void FreeWindowState(WindowState* state) {
    FreeBlock(state->title);
    FreeBlock(state->helpFile);
    ReleasePicture(&state->background);
    if (state->bigIcon)
        DestroyIcon(state->bigIcon);
    if (state->smallIcon)
        DestroyIcon(state->smallIcon);
    FreeBlock(state);
}

// The window class's own procedure, from the window's first message on; its
// state comes with WM_NCCREATE.
LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachControlState(hwnd, message, lParam);
    if (!StateOf(hwnd))
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers the whole area
    case WM_PAINT:
        PaintWindow(hwnd);
        return 0;
    case WM_PRINTCLIENT:
        PrintWindowBackground(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_CLOSE:
        CloseFormWindow(hwnd);
        return 0;
    case kNotifyMessage:
        RaiseEvent(StateOf(hwnd)->window, StateOf(hwnd)->unit, kWindowNotifiedEvent);
        return 0;
    case WM_SETCURSOR:
        if (ShowUnitPointer(hwnd, reinterpret_cast<HWND>(wParam), LOWORD(lParam)))
            return TRUE;
        break;
    case WM_SETFONT:
        StateOf(hwnd)->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(StateOf(hwnd)->font);
    case WM_SETFOCUS:
        PassFocusOn(hwnd);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            RememberFocus(hwnd);
        break;
    case WM_CHANGEUISTATE:
        ChangeKeyboardCues(hwnd, &StateOf(hwnd)->keyboardCues, wParam);
        return 0;
    case WM_QUERYUISTATE:
        return StateOf(hwnd)->keyboardCues;
    case WM_DESTROY:
        FormWindowDestroyed(hwnd);
        break;
    case WM_NCDESTROY:
        FreeWindowState(StateOf(hwnd));
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateWindowControl(uint32_t window, const Unit* unit, const KindBlock& block, HWND) {
    // The form's class name, or the frame's own.
    ByteReader name = block.blocks[kWindowClassName];
    char className[256];
    lstrcpyA(className, "WTWindow");
    if (BytesLeft(&name) > 0 && BytesLeft(&name) < sizeof className) {
        memcpy(className, name.at, BytesLeft(&name));
        className[BytesLeft(&name)] = 0;
    }
    // A class of that name that is not the frame's (one of the system's, say)
    // cannot make a form window.
    if (!RegisterControlClass(className, FormWindowProc))
        return nullptr;

    WindowState* state = static_cast<WindowState*>(AllocateBlock(sizeof(WindowState)));
    memset(state, 0, sizeof *state);
    state->window = window;
    state->unit = unit->number;
    memcpy(state->numbers, block.numbers, sizeof state->numbers);
    state->title = CopyBlockText(block.blocks[kWindowTitle]);
    state->helpFile = CopyBlockText(block.blocks[kWindowHelpFile]);
    const ByteReader& picture = block.blocks[kWindowBackgroundPicture];
    DecodePicture(picture.at, BytesLeft(&picture), &state->background);

    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    if (block.numbers[kWindowMaximiseButton])
        style |= WS_MAXIMIZEBOX;
    if (block.numbers[kWindowMinimiseButton])
        style |= WS_MINIMIZEBOX;
    if (unit->flags & kUnitDisabled)
        style |= WS_DISABLED;
    // At the display's scale, as every place of the form.
    int32_t width = ScaleEdge(unit->width), height = ScaleEdge(unit->height);
    POINT place = {ScaleEdge(unit->left), ScaleEdge(unit->top)};
    if (block.numbers[kWindowStartPosition] == kStartCentred)
        place = CentredInWorkArea(width, height);
    HWND owner = block.numbers[kWindowInTaskbar] ? nullptr : FrameOwnerWindow();
    HWND hwnd = CreateWindowExA(0, className, state->title ? state->title : "", style, place.x, place.y, width,
                                height, owner, nullptr, GetModuleHandleA(nullptr), state);
    if (!hwnd) {
        FreeWindowState(state);
        return nullptr;
    }

    // The focus cue waits for the first key (frame/ui/keyboard_cues.cpp); set
    // before the controls exist, there is nobody to tell yet.
    ChangeKeyboardCues(hwnd, &state->keyboardCues, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));

    RECT rect;
    GetWindowRect(hwnd, &rect);
    if (rect.right - rect.left != width || rect.bottom - rect.top != height)
        SetWindowPos(hwnd, nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    state->bigIcon = LoadWindowIcon(block.blocks[kWindowIcon], SM_CXICON, SM_CYICON);
    state->smallIcon = LoadWindowIcon(block.blocks[kWindowIcon], SM_CXSMICON, SM_CYSMICON);
    // The small one first: a big icon alone would have the system make a
    // small one from it, to be thrown away at once.
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state->smallIcon));
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state->bigIcon));
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    if (block.numbers[kWindowTopmost])
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!block.numbers[kWindowMovable])
        DeleteMenu(GetSystemMenu(hwnd, FALSE), SC_MOVE, MF_BYCOMMAND);
    return hwnd;
}

void ApplyStartPosition(HWND hwnd, int32_t position) {
    if (!IsWindowVisible(hwnd))
        return;  // kept for the first show
    switch (position) {
    case kStartStored:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case kStartCentred: {
        if (IsIconic(hwnd) || IsZoomed(hwnd))
            ShowWindow(hwnd, SW_RESTORE);
        RECT rect;
        GetWindowRect(hwnd, &rect);
        POINT place = CentredInWorkArea(rect.right - rect.left, rect.bottom - rect.top);
        if (place.x != rect.left || place.y != rect.top)
            SetWindowPos(hwnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case kStartMinimised:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case kStartMaximised:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    }
}

// Properties the programs never use are stored; of those, the ones that
// only change the look are applied as well.
void WindowPropertyChanged(HWND hwnd, int32_t property, PropertyValue value) {
    WindowState* state = StateOf(hwnd);
    switch (property) {
    case kWindowBackgroundPicture:
        ReleasePicture(&state->background);
        DecodePicture(reinterpret_cast<const uint8_t*>(value.text), static_cast<uint32_t>(value.number),
                      &state->background);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    case kWindowTitle:
        StoreText(&state->title, value.text);
        SetWindowTextA(hwnd, value.text);
        return;
    case kWindowHelpFile:
        StoreText(&state->helpFile, value.text);
        return;
    case kWindowStartPosition:
        state->numbers[property] = Clamp(value.number, kStartStored, kStartMaximised);
        ApplyStartPosition(hwnd, state->numbers[property]);
        return;
    }
    if (property < kWindowPropertyEnd)
        state->numbers[property] = value.number;
    if (property == kWindowBackgroundColour || property == kWindowPictureMode)
        InvalidateRect(hwnd, nullptr, FALSE);
    if (property == kWindowTopmost)
        SetWindowPos(hwnd, value.number ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int32_t ReadWindowProperty(HWND hwnd, int32_t property) {
    WindowState* state = StateOf(hwnd);
    return state && property < kWindowPropertyEnd ? state->numbers[property] : 0;
}

}  // namespace

extern const ControlKind WindowKind = {
    &kWindowLayout, false, CreateWindowControl, WindowPropertyChanged, ReadWindowProperty,
};
