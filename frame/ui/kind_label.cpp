// The `Label` kind: a rectangle painted with a picture or its background
// colour, with optional text. A press on it drags its window.
#include "frame/ui/control_kind.h"
#include "frame/ui/kind_layouts.h"
#include "frame/ui/label_text.h"
#include "frame/ui/picture.h"

namespace {

struct Label {
    int32_t numbers[kLabelPropertyEnd];
    Text text;
    Text dataSource;
    Text dataColumn;
    HFONT font;
    Picture picture;
};

Label* LabelOf(HWND hwnd) {
    return static_cast<Label*>(ControlState(hwnd));
}

void PaintLabel(HWND hwnd, const Label* label) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    IntersectRect(&paint.rcPaint, &paint.rcPaint, &client);
    if (!IsRectEmpty(&paint.rcPaint)) {
        PaintPictureBackground(dc, &label->picture, label->numbers[kLabelPictureMode], client, paint.rcPaint,
                               FormColour(static_cast<uint32_t>(label->numbers[kLabelBackgroundColour]), COLOR_BTNFACE));
        if (label->text) {
            LabelTextStyle style = {label->font, static_cast<uint32_t>(label->numbers[kLabelTextColour]),
                                    label->numbers[kLabelHorizontalAlignment],
                                    label->numbers[kLabelVerticalAlignment], label->numbers[kLabelWordWrap]};
            DrawLabelText(dc, label->text, client, style);
        }
    }
    EndPaint(hwnd, &paint);
}

void FreeLabel(Label* label) {
    FreeBlock(label->text);
    FreeBlock(label->dataSource);
    FreeBlock(label->dataColumn);
    if (label->font)
        DeleteObject(label->font);
    ReleasePicture(&label->picture);
    FreeBlock(label);
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachControlState(hwnd, message, lParam);
    Label* label = LabelOf(hwnd);
    if (!label)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        PaintLabel(hwnd, label);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        FreeLabel(label);
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateLabel(uint32_t, const Unit* unit, const KindBlock& block, HWND parent) {
    RegisterControlClass("WTLabel", LabelProc);
    Label* label = static_cast<Label*>(AllocateBlock(sizeof(Label)));
    memset(label, 0, sizeof *label);
    memcpy(label->numbers, block.numbers, sizeof label->numbers);
    label->text = CopyBlockText(block.blocks[kLabelText]);
    label->dataSource = CopyBlockText(block.blocks[kLabelDataSource]);
    label->dataColumn = CopyBlockText(block.blocks[kLabelDataColumn]);
    label->font = CreateFormFont(block.blocks[kLabelFont]);
    const ByteReader& picture = block.blocks[kLabelPicture];
    DecodePicture(picture.at, BytesLeft(&picture), &label->picture);
    HWND hwnd = CreateChildControl("WTLabel", 0, unit, parent, label->text, label);
    if (!hwnd)
        FreeLabel(label);
    return hwnd;
}

// Pictures and fonts cannot be written: a written value is a number or a
// text. Every change shows at the next paint.
void LabelPropertyChanged(HWND hwnd, int32_t property, PropertyValue value) {
    Label* label = LabelOf(hwnd);
    switch (property) {
    case kLabelText:
        StoreText(&label->text, value.text);
        SetWindowTextA(hwnd, value.text);
        break;
    case kLabelDataSource:
        StoreText(&label->dataSource, value.text);
        break;
    case kLabelDataColumn:
        StoreText(&label->dataColumn, value.text);
        break;
    case kLabelTextEffect:
        label->numbers[property] = ChoiceValue(value.number, 3);
        break;
    case kLabelPictureMode:
    case kLabelHorizontalAlignment:
    case kLabelVerticalAlignment:
        label->numbers[property] = ChoiceValue(value.number, 2);
        break;
    case kLabelWordWrap:
        label->numbers[property] = BooleanValue(value.number);
        break;
    case kLabelFont:
    case kLabelPicture:
        return;
    default:
        if (property < kLabelPropertyEnd)
            label->numbers[property] = value.number;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

int32_t ReadLabelProperty(HWND hwnd, int32_t property) {
    return property < kLabelPropertyEnd ? LabelOf(hwnd)->numbers[property] : 0;
}

}  // namespace

extern const ControlKind LabelKind = {
    &kLabelLayout, true, CreateLabel, LabelPropertyChanged, ReadLabelProperty,
};
