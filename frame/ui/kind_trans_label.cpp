// The `TransLabel` kind: text without a background of its own, drawn over
// whatever lies behind it.
#include "frame/ui/control_kind.h"
#include "frame/ui/kind_layouts.h"
#include "frame/ui/label_text.h"
#include "frame/ui/repaint.h"

namespace {

struct TransLabel {
    int32_t numbers[kTransLabelPropertyEnd];
    Text text;
    HFONT font;
};

TransLabel* TransLabelOf(HWND hwnd) {
    return static_cast<TransLabel*>(ControlState(hwnd));
}

void PaintTransLabel(HWND hwnd, const TransLabel* label) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (label->text) {
        RECT client;
        GetClientRect(hwnd, &client);
        LabelTextStyle style = {label->font, static_cast<uint32_t>(label->numbers[kTransLabelTextColour]),
                                label->numbers[kTransLabelHorizontalAlignment],
                                label->numbers[kTransLabelVerticalAlignment], label->numbers[kTransLabelWordWrap]};
        DrawLabelText(dc, label->text, client, style);
    }
    EndPaint(hwnd, &paint);
}

// Repaints the label's area at once from the bottom up, the label among the
// controls, so that a new text is drawn over a clean background and never
// shows the old one through; then marks the label for one more repaint.
void Refresh(HWND hwnd) {
    HWND window = GetParent(hwnd);
    if (!window || !IsWindowVisible(hwnd))
        return;
    RECT area;
    GetWindowRect(hwnd, &area);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);

    RepaintFromBelow(window, area);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void FreeTransLabel(TransLabel* label) {
    FreeBlock(label->text);
    if (label->font)
        DeleteObject(label->font);
    FreeBlock(label);
}

LRESULT CALLBACK TransLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachControlState(hwnd, message, lParam);
    TransLabel* label = TransLabelOf(hwnd);
    if (!label)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // no background of its own
    case WM_PAINT:
        PaintTransLabel(hwnd, label);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto place = reinterpret_cast<const WINDOWPOS*>(lParam);
        if ((place->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            Refresh(hwnd);
        break;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        FreeTransLabel(label);
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateTransLabel(uint32_t, const Unit* unit, const KindBlock& block, HWND parent) {
    RegisterControlClass("WTTransLabel", TransLabelProc);
    TransLabel* label = static_cast<TransLabel*>(AllocateBlock(sizeof(TransLabel)));
    memset(label, 0, sizeof *label);
    memcpy(label->numbers, block.numbers, sizeof label->numbers);
    label->text = CopyBlockText(block.blocks[kTransLabelText]);
    label->font = CreateFormFont(block.blocks[kTransLabelFont]);
    HWND hwnd = CreateChildControl("WTTransLabel", WS_EX_TRANSPARENT, unit, parent, label->text, label);
    if (!hwnd)
        FreeTransLabel(label);
    return hwnd;
}

// Every change is stored and then shown at once.
void TransLabelPropertyChanged(HWND hwnd, int32_t property, PropertyValue value) {
    TransLabel* label = TransLabelOf(hwnd);
    switch (property) {
    case kTransLabelText:
        StoreText(&label->text, value.text);
        SetWindowTextA(hwnd, value.text);
        break;
    case kTransLabelTextEffect:
        label->numbers[property] = ChoiceValue(value.number, 3);
        break;
    case kTransLabelHorizontalAlignment:
    case kTransLabelVerticalAlignment:
        label->numbers[property] = ChoiceValue(value.number, 2);
        break;
    case kTransLabelWordWrap:
        label->numbers[property] = BooleanValue(value.number);
        break;
    case kTransLabelTextColour:
        label->numbers[property] = value.number;
        break;
    default:
        return;  // the font cannot be written: a written value is a number or a text
    }
    Refresh(hwnd);
}

int32_t ReadTransLabelProperty(HWND hwnd, int32_t property) {
    return property < kTransLabelPropertyEnd ? TransLabelOf(hwnd)->numbers[property] : 0;
}

}  // namespace

extern const ControlKind TransLabelKind = {
    &kTransLabelLayout, false, CreateTransLabel, TransLabelPropertyChanged, ReadTransLabelProperty,
};
