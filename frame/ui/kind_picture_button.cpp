// The `PicBtn` kind: a button drawn with one of four pictures by its state,
// that raises its click event on a left-button release inside it.
#include "frame/ui/control_kind.h"
#include "frame/ui/kind_layouts.h"
#include "frame/ui/picture.h"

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
};

Button* ButtonOf(HWND hwnd) {
    return static_cast<Button*>(ControlState(hwnd));
}

const Picture* PictureInForce(HWND hwnd, const Button* button) {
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
void SetOutline(HWND hwnd, const Button* button) {
    const Picture* picture = PictureInForce(hwnd, button);
    HRGN outline = nullptr;
    if (button->transparentColour != kDefaultColour && picture->bitmap)
        outline = MakeOutline(picture, button->transparentColour);
    SetWindowRgn(hwnd, outline, FALSE);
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
void PaintButton(HWND hwnd, const Button* button) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, canvas);
    FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawPicture(memory, PictureInForce(hwnd, button), 0, 0);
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

void ButtonPressed(HWND hwnd, Button* button, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd) || !InClient(hwnd, lParam))
        return;
    ChangeState(hwnd, button, kStatePressed);
    SetCapture(hwnd);
}

// A click is a release inside the button. The click's handler runs last: it
// may destroy the button.
void ButtonReleased(HWND hwnd, Button* button, LPARAM lParam) {
    ReleaseOwnCapture(hwnd);
    if (!InClient(hwnd, lParam) || !IsWindowEnabled(hwnd))
        return;
    ChangeState(hwnd, button, kStateNormal);
    RaiseEvent(button->window, button->unit, kPictureButtonClickEvent);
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
    for (int i = 0; i < kPictureCount; i++) {
        const ByteReader& picture = block.blocks[kPictureProperties[i]];
        DecodePicture(picture.at, BytesLeft(&picture), &button->pictures[i]);
    }
    HWND hwnd = CreateChildControl("WTPicBtn", 0, unit, parent, nullptr, button);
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
    }
    return 0;
}

}  // namespace

extern const ControlKind PictureButtonKind = {
    &kPictureButtonLayout, false, CreatePictureButton, ButtonPropertyChanged, ReadButtonProperty,
};
