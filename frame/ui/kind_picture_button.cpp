// The `PicBtn` kind: a button drawn with one of four pictures by its state,
// that raises its click event on a left-button release inside it, on Enter
// or the release of Space while it has the focus, and when a screen reader
// presses it. Its caption is its window text, never drawn: the name that
// screen readers give it.
#include "frame/ui/accessible.h"
#include "frame/ui/control_kind.h"
#include "frame/ui/display_scale.h"
#include "frame/ui/keyboard_cues.h"
#include "frame/ui/kind_layouts.h"
#include "frame/ui/shape_picture.h"

namespace {

enum ButtonState { kStateNormal = 0, kStateMouseOver = 1, kStatePressed = 2 };
enum ButtonPicture { kNormal = 0, kMouseOver = 1, kPressed = 2, kDisabled = 3, kPictureCount = 4 };

// The pictures' properties, by ButtonPicture.
const int32_t kPictureProperties[kPictureCount] = {
    kPictureButtonNormalPicture, kPictureButtonMouseOverPicture, kPictureButtonPressedPicture,
    kPictureButtonDisabledPicture,
};

struct Button {
    uint32_t window;
    uint32_t unit;
    int32_t type;
    int32_t selected;
    uint32_t transparentColour;
    Picture pictures[kPictureCount];
    int32_t state;
    int32_t isDefault;  // non-zero: the focus is on it when its window opens
    bool spacePressed;  // pressed by Space, clicked by its release
    bool outlined;      // its window has a region cut from a picture
};

Button* ButtonOf(HWND hwnd) {
    return static_cast<Button*>(ControlState(hwnd));
}

Picture* PictureInForce(HWND hwnd, Button* button) {
    if (!IsWindowEnabled(hwnd) && button->pictures[kDisabled].bitmap)
        return &button->pictures[kDisabled];
    if (button->state == kStateMouseOver && button->pictures[kMouseOver].bitmap)
        return &button->pictures[kMouseOver];
    if (button->state == kStatePressed && button->pictures[kPressed].bitmap)
        return &button->pictures[kPressed];
    return &button->pictures[kNormal];
}

// The picture in force, cut by the transparent colour, is the button's
// outline; without either the button is a whole rectangle.
void SetOutline(HWND hwnd, Button* button) {
    Picture* picture = PictureInForce(hwnd, button);
    HRGN outline = nullptr;
    if (button->transparentColour != kDefaultColour && picture->bitmap)
        outline = MakeOutline(picture, button->transparentColour);
    // Taking away a region that the window does not have still costs the
    // system a frame change: a whole rectangle stays as it is.
    if (outline || button->outlined)
        SetWindowRgn(hwnd, outline, FALSE);
    button->outlined = outline != nullptr;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Repainted before returning, so the new look shows even inside a handler
// that dispatches no messages.
void RepaintNow(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ChangeState(HWND hwnd, Button* button, int32_t state) {
    if (button->state == state)
        return;
    button->state = state;
    SetOutline(hwnd, button);
    RepaintNow(hwnd);
}

// Off screen first: black wherever the picture does not reach.
void PaintButton(HWND hwnd, Button* button) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, canvas);
    FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawPicture(memory, PictureInForce(hwnd, button), 0, 0);
    if (ShowsFocusCue(hwnd))
        DrawFocusCue(memory, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    EndPaint(hwnd, &paint);
}

bool InClient(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, point) != FALSE;
}

void ReleaseOwnCapture(HWND hwnd) {
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

// The button holds the capture while the pointer is over it, to see it
// leave.
void MouseMoved(HWND hwnd, Button* button, WPARAM keys, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd)) {
        ReleaseOwnCapture(hwnd);
        return;
    }
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    POINT screen = point;
    ClientToScreen(hwnd, &screen);
    HWND under = WindowFromPoint(screen);
    bool over = under == hwnd || (!under && InClient(hwnd, lParam));
    if (over) {
        if (GetCapture() != hwnd)
            SetCapture(hwnd);
        ChangeState(hwnd, button, (keys & MK_LBUTTON) ? kStatePressed : kStateMouseOver);
    } else {
        if (!(keys & MK_LBUTTON))
            ReleaseOwnCapture(hwnd);
        ChangeState(hwnd, button, kStateNormal);
    }
}

// A press gives a button of the Tab order the focus, as the system's
// buttons take it.
void ButtonPressed(HWND hwnd, Button* button, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd) || !InClient(hwnd, lParam))
        return;
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP)
        SetFocus(hwnd);
    ChangeState(hwnd, button, kStatePressed);
    SetCapture(hwnd);
}

// Every way of pressing ends here. The click's handler runs last: it may
// destroy the button.
void Click(HWND hwnd, Button* button) {
    ChangeState(hwnd, button, kStateNormal);
    RaiseEvent(button->window, button->unit, kPictureButtonClickEvent);
}

// A click is a release inside the button.
void ButtonReleased(HWND hwnd, Button* button, LPARAM lParam) {
    ReleaseOwnCapture(hwnd);
    if (!InClient(hwnd, lParam) || !IsWindowEnabled(hwnd))
        return;
    Click(hwnd, button);
}

// Enter clicks at once and again while it repeats; Space looks pressed
// while it is held and clicks when released, as a mouse button does.
void KeyPressed(HWND hwnd, Button* button, WPARAM key, LPARAM lParam) {
    bool repeated = (lParam & (1 << 30)) != 0;
    if (key == VK_RETURN) {
        Click(hwnd, button);
    } else if (key == VK_SPACE && !repeated) {
        button->spacePressed = true;
        ChangeState(hwnd, button, kStatePressed);
    }
}

void KeyReleased(HWND hwnd, Button* button, WPARAM key) {
    if (key != VK_SPACE || !button->spacePressed)
        return;
    button->spacePressed = false;
    Click(hwnd, button);
}

void FocusChanged(HWND hwnd, Button* button) {
    if (GetFocus() != hwnd && button->spacePressed) {
        button->spacePressed = false;
        ChangeState(hwnd, button, kStateNormal);
    }
    RepaintNow(hwnd);
}

void FreeButton(Button* button) {
    for (Picture& picture : button->pictures)
        ReleasePicture(&picture);
    FreeBlock(button);
}

LRESULT CALLBACK PictureButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachControlState(hwnd, message, lParam);
    Button* button = ButtonOf(hwnd);
    if (!button)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        PaintButton(hwnd, button);
        return 0;
    case WM_MOUSEMOVE:
        MouseMoved(hwnd, button, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonPressed(hwnd, button, lParam);
        return 0;
    case WM_LBUTTONUP:
        ButtonReleased(hwnd, button, lParam);
        return 0;
    case WM_ENABLE:
        SetOutline(hwnd, button);
        RepaintNow(hwnd);
        return 0;
    case WM_KEYDOWN:
        KeyPressed(hwnd, button, wParam, lParam);
        return 0;
    case WM_KEYUP:
        KeyReleased(hwnd, button, wParam);
        return 0;
    case BM_CLICK:
        if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
            Click(hwnd, button);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FocusChanged(hwnd, button);
        return 0;
    case WM_UPDATEUISTATE:
        if (HIWORD(wParam) & UISF_HIDEFOCUS)
            RepaintNow(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (button->isDefault != 0 ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_GETOBJECT:
        return AnswerGetObject(hwnd, kAccessibleButton, wParam, lParam);
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        FreeButton(button);
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreatePictureButton(uint32_t window, const Unit* unit, const KindBlock& block, HWND parent) {
    RegisterControlClass("WTPicBtn", PictureButtonProc);
    Button* button = static_cast<Button*>(AllocateBlock(sizeof(Button)));
    memset(button, 0, sizeof *button);
    button->window = window;
    button->unit = unit->number;
    button->type = block.numbers[kPictureButtonType];
    button->selected = block.numbers[kPictureButtonSelected];
    button->transparentColour = static_cast<uint32_t>(block.numbers[kPictureButtonTransparentColour]);
    button->isDefault = block.numbers[kPictureButtonDefault];
    for (int i = 0; i < kPictureCount; i++) {
        const ByteReader& picture = block.blocks[kPictureProperties[i]];
        DecodePicture(picture.at, BytesLeft(&picture), &button->pictures[i]);
    }
    Text caption = CopyBlockText(block.blocks[kPictureButtonCaption]);
    HWND hwnd = CreateChildControl("WTPicBtn", 0, unit, parent, caption, button);
    FreeBlock(caption);
    if (!hwnd) {
        FreeButton(button);
        return nullptr;
    }
    SetOutline(hwnd, button);
    return hwnd;
}

void ReplacePicture(HWND hwnd, Button* button, int32_t property, PropertyValue value) {
    for (int32_t i = 0; i < kPictureCount; i++) {
        if (kPictureProperties[i] != property)
            continue;
        ReleasePicture(&button->pictures[i]);
        DecodePicture(reinterpret_cast<const uint8_t*>(value.text), static_cast<uint32_t>(value.number),
                      &button->pictures[i]);
        SetOutline(hwnd, button);
        RepaintNow(hwnd);
    }
}

// A picture comes as its bytes in the text and their count in the number.
void ButtonPropertyChanged(HWND hwnd, int32_t property, PropertyValue value) {
    Button* button = ButtonOf(hwnd);
    switch (property) {
    case kPictureButtonNormalPicture:
    case kPictureButtonMouseOverPicture:
    case kPictureButtonPressedPicture:
    case kPictureButtonDisabledPicture:
        ReplacePicture(hwnd, button, property, value);
        break;
    case kPictureButtonCaption:
        SetWindowTextA(hwnd, value.text);
        break;
    case kPictureButtonDefault:
        button->isDefault = BooleanValue(value.number);
        break;
    case kPictureButtonType:
        button->type = ChoiceValue(value.number, 1);
        break;
    case kPictureButtonSelected:
        button->selected = BooleanValue(value.number);
        break;
    case kPictureButtonTransparentColour:
        button->transparentColour = static_cast<uint32_t>(value.number);
        SetOutline(hwnd, button);
        RepaintNow(hwnd);
        break;
    }
}

int32_t ReadButtonProperty(HWND hwnd, int32_t property) {
    Button* button = ButtonOf(hwnd);
    switch (property) {
    case kPictureButtonType:
        return button->type;
    case kPictureButtonSelected:
        return button->selected;
    case kPictureButtonTransparentColour:
        return static_cast<int32_t>(button->transparentColour);
    case kPictureButtonDefault:
        return button->isDefault;
    }
    return 0;
}

}  // namespace

extern const ControlKind PictureButtonKind = {
    &kPictureButtonLayout, false, CreatePictureButton, ButtonPropertyChanged, ReadButtonProperty,
};
