// The `Label` kind: a rectangle painted with a picture or its background
// colour, with optional text. A press on it drags its window.
#include "frame/ui/control_kind.h"
#include "frame/ui/label_text.h"
#include "frame/ui/picture.h"

namespace {

enum LabelProperty {
    kLabelText = 8,
    kLabelTextEffect = 9,
    kLabelBorder = 10,
    kLabelGradientBorderWidth = 11,
    kLabelGradientBorderColour1 = 12,
    kLabelGradientBorderColour2 = 13,
    kLabelGradientBorderColour3 = 14,
    kLabelFont = 15,
    kLabelTextColour = 16,
    kLabelBackgroundColour = 17,
    kLabelPicture = 18,
    kLabelPictureMode = 19,
    kLabelGradientBackground = 20,
    kLabelGradientBackgroundColour1 = 21,
    kLabelGradientBackgroundColour2 = 22,
    kLabelGradientBackgroundColour3 = 23,
    kLabelHorizontalAlignment = 24,
    kLabelWordWrap = 25,
    kLabelVerticalAlignment = 26,
    kLabelDataSource = 27,
    kLabelDataColumn = 28,
    kLabelPropertyEnd = 29,
};

const uint32_t kLabelVersion = 2;

// The numbers at the head of the block, in block order.
const int32_t kNumberFields[] = {
    kLabelTextEffect, kLabelGradientBorderWidth, kLabelBorder, kLabelGradientBorderColour1,
    kLabelGradientBorderColour2, kLabelGradientBorderColour3, kLabelTextColour, kLabelBackgroundColour,
    kLabelPictureMode, kLabelGradientBackground, kLabelGradientBackgroundColour1,
    kLabelGradientBackgroundColour2, kLabelGradientBackgroundColour3, kLabelHorizontalAlignment,
    kLabelVerticalAlignment, kLabelWordWrap,
};

struct LabelBlock {
    int32_t numbers[kLabelPropertyEnd];
    ByteReader font, picture, text, dataSource, dataColumn;
};

bool ParseLabelBlock(ByteReader block, LabelBlock* out) {
    memset(out, 0, sizeof *out);
    uint32_t version;
    if (!ReadU32(&block, &version))
        return false;
    for (int32_t property : kNumberFields) {
        if (!ReadI32(&block, &out->numbers[property]))
            return false;
    }
    if (!ReadBlock(&block, &out->font) || !ReadBlock(&block, &out->picture) || !ReadBlock(&block, &out->text))
        return false;
    if (version >= 2 && (!ReadBlock(&block, &out->dataSource) || !ReadBlock(&block, &out->dataColumn)))
        return false;
    return BytesLeft(&block) == 0;
}

bool CheckLabelBlock(ByteReader block) {
    LabelBlock values;
    return ParseLabelBlock(block, &values);
}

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

HWND CreateLabel(uint32_t, const Unit* unit, HWND parent) {
    LabelBlock block;
    if (!ParseLabelBlock(MakeReader(unit->kindBlock, unit->kindBlockSize), &block))
        return nullptr;
    RegisterControlClass("WTLabel", LabelProc);
    Label* label = static_cast<Label*>(AllocateBlock(sizeof(Label)));
    memset(label, 0, sizeof *label);
    memcpy(label->numbers, block.numbers, sizeof label->numbers);
    label->text = CopyBlockText(block.text);
    label->dataSource = CopyBlockText(block.dataSource);
    label->dataColumn = CopyBlockText(block.dataColumn);
    label->font = CreateFormFont(block.font);
    DecodePicture(block.picture.at, BytesLeft(&block.picture), &label->picture);
    HWND hwnd = CreateChildControl("WTLabel", 0, unit, parent, label->text, label);
    if (!hwnd)
        FreeLabel(label);
    return hwnd;
}

// Pictures and fonts cannot be written: a written value is a number or a
// text. Every change shows at the next paint.
void LabelPropertyChanged(HWND hwnd, int32_t index, PropertyValue value) {
    Label* label = LabelOf(hwnd);
    int32_t property = index + 8;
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

int32_t ReadLabelProperty(HWND hwnd, int32_t index) {
    int32_t property = index + 8;
    return property < kLabelPropertyEnd ? LabelOf(hwnd)->numbers[property] : 0;
}

}  // namespace

extern const ControlKind LabelKind = {
    kKindLabel, kLabelVersion, true, CheckLabelBlock, CreateLabel, LabelPropertyChanged, ReadLabelProperty,
};
