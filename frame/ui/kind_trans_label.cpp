// The `TransLabel` kind: text without a background of its own, drawn over
// whatever lies behind it.
#include "frame/ui/control_kind.h"
#include "frame/ui/label_text.h"
#include "frame/ui/repaint.h"

namespace {

enum TransLabelProperty {
    kTransText = 8,
    kTransTextEffect = 9,
    kTransFont = 10,
    kTransTextColour = 11,
    kTransHorizontalAlignment = 12,
    kTransWordWrap = 13,
    kTransVerticalAlignment = 14,
    kTransPropertyEnd = 15,
};

const uint32_t kTransLabelVersion = 1;

const int32_t kNumberFields[] = {
    kTransTextEffect, kTransTextColour, kTransHorizontalAlignment, kTransVerticalAlignment, kTransWordWrap,
};

struct TransLabelBlock {
    int32_t numbers[kTransPropertyEnd];
    ByteReader font, text;
};

bool ParseTransLabelBlock(ByteReader block, TransLabelBlock* out) {
    memset(out, 0, sizeof *out);
    uint32_t version;
    if (!ReadU32(&block, &version))
        return false;
    for (int32_t property : kNumberFields) {
        if (!ReadI32(&block, &out->numbers[property]))
            return false;
    }
    return ReadBlock(&block, &out->font) && ReadBlock(&block, &out->text) && BytesLeft(&block) == 0;
}

bool CheckTransLabelBlock(ByteReader block) {
    TransLabelBlock values;
    return ParseTransLabelBlock(block, &values);
}

struct TransLabel {
    int32_t numbers[kTransPropertyEnd];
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
        LabelTextStyle style = {label->font, static_cast<uint32_t>(label->numbers[kTransTextColour]),
                                label->numbers[kTransHorizontalAlignment],
                                label->numbers[kTransVerticalAlignment], label->numbers[kTransWordWrap]};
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

HWND CreateTransLabel(uint32_t, const Unit* unit, HWND parent) {
    TransLabelBlock block;
    if (!ParseTransLabelBlock(MakeReader(unit->kindBlock, unit->kindBlockSize), &block))
        return nullptr;
    RegisterControlClass("WTTransLabel", TransLabelProc);
    TransLabel* label = static_cast<TransLabel*>(AllocateBlock(sizeof(TransLabel)));
    memset(label, 0, sizeof *label);
    memcpy(label->numbers, block.numbers, sizeof label->numbers);
    label->text = CopyBlockText(block.text);
    label->font = CreateFormFont(block.font);
    HWND hwnd = CreateChildControl("WTTransLabel", WS_EX_TRANSPARENT, unit, parent, label->text, label);
    if (!hwnd)
        FreeTransLabel(label);
    return hwnd;
}

// Every change is stored and then shown at once.
void TransLabelPropertyChanged(HWND hwnd, int32_t index, PropertyValue value) {
    TransLabel* label = TransLabelOf(hwnd);
    int32_t property = index + 8;
    switch (property) {
    case kTransText:
        StoreText(&label->text, value.text);
        SetWindowTextA(hwnd, value.text);
        break;
    case kTransTextEffect:
        label->numbers[property] = ChoiceValue(value.number, 3);
        break;
    case kTransHorizontalAlignment:
    case kTransVerticalAlignment:
        label->numbers[property] = ChoiceValue(value.number, 2);
        break;
    case kTransWordWrap:
        label->numbers[property] = BooleanValue(value.number);
        break;
    case kTransTextColour:
        label->numbers[property] = value.number;
        break;
    default:
        return;  // the font cannot be written: a written value is a number or a text
    }
    Refresh(hwnd);
}

int32_t ReadTransLabelProperty(HWND hwnd, int32_t index) {
    int32_t property = index + 8;
    return property < kTransPropertyEnd ? TransLabelOf(hwnd)->numbers[property] : 0;
}

}  // namespace

extern const ControlKind TransLabelKind = {
    kKindTransLabel, kTransLabelVersion, false, CheckTransLabelBlock, CreateTransLabel, TransLabelPropertyChanged,
    ReadTransLabelProperty,
};
