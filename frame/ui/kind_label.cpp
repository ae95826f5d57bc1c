// The `Label` kind: a rectangle painted with a picture or its background
// colour, with optional text (frame/ui/label_text.h). A press on it drags its
// window.
#include "frame/ui/kind_layouts.h"
#include "frame/ui/label_text.h"
#include "frame/ui/picture.h"

namespace {

// Adds two data texts and a picture to the shared label control. CreateLabel hands kLabelParts to
// that control, which gives it the size of Label and the functions that start, release and paint
// the added part. Later property writes reach LabelPropertyChanged, which offers them to the
// shared text code before handling them itself.
struct Label {
    // Must stay the first member: LabelOf and the functions in kLabelParts cast between
    // LabelState* and Label*, which holds only while both start at the same address.
    LabelState state;
    Text dataSource;
    Text dataColumn;
    Picture picture;
};

Label* LabelOf(HWND hwnd) {
    return reinterpret_cast<Label*>(LabelStateOf(hwnd));
}

void StartLabel(LabelState* state, const KindBlock& block) {
    Label* label = reinterpret_cast<Label*>(state);
    // The label owns these copies; ReleaseLabel frees them, and StoreText is given the same
    // members when a property is written.
    label->dataSource = CopyBlockText(block.blocks[kLabelDataSource]);
    label->dataColumn = CopyBlockText(block.blocks[kLabelDataColumn]);
    const ByteReader& picture = block.blocks[kLabelPicture];
    DecodePicture(picture.at, BytesLeft(&picture), &label->picture);
}

void ReleaseLabel(LabelState* state) {
    Label* label = reinterpret_cast<Label*>(state);
    FreeBlock(label->dataSource);
    FreeBlock(label->dataColumn);
    ReleasePicture(&label->picture);
}

void PaintBackground(HDC dc, LabelState* state, const RECT& client, const RECT& area) {
    Label* label = reinterpret_cast<Label*>(state);
    PaintPictureBackground(dc, &label->picture, state->numbers[kLabelPictureMode], client, area,
                           FormColour(static_cast<uint32_t>(state->numbers[kLabelBackgroundColour]), COLOR_BTNFACE));
}

const LabelKindParts kLabelParts = {
    "WTLabel", 0,
    kLabelText, kLabelTextEffect, kLabelFont, kLabelTextColour, kLabelHorizontalAlignment,
    kLabelVerticalAlignment, kLabelWordWrap, kLabelPropertyEnd,
    sizeof(Label), StartLabel, ReleaseLabel, PaintBackground, nullptr,
};

HWND CreateLabel(uint32_t, const Unit* unit, const KindBlock& block, HWND parent) {
    return CreateLabelControl(&kLabelParts, unit, block, parent);
}

// A picture comes as its bytes in the text and their count in the number
// (WritePictureProperty); the font cannot be written. Every change shows
// at the next paint.
void LabelPropertyChanged(HWND hwnd, int32_t property, PropertyValue value) {
    Label* label = LabelOf(hwnd);
    // A true result means the text code has dealt with the property, so the switch is skipped but
    // the repaint below still happens.
    if (!WriteLabelTextProperty(hwnd, property, value)) {
        switch (property) {
        case kLabelDataSource:
            StoreText(&label->dataSource, value.text);
            break;
        case kLabelDataColumn:
            StoreText(&label->dataColumn, value.text);
            break;
        case kLabelPictureMode:
            label->state.numbers[property] = ChoiceValue(value.number, 2);
            break;
        case kLabelPicture:
            ReleasePicture(&label->picture);
            DecodePicture(reinterpret_cast<const uint8_t*>(value.text), static_cast<uint32_t>(value.number),
                          &label->picture);
            break;
        case kLabelFont:
            // Returns instead of breaking, so a refused font write causes no repaint.
            return;
        default:
            // Property numbers from kLabelPropertyEnd on are not stored, which keeps them from
            // indexing past the label's own numbers.
            if (property < kLabelPropertyEnd)
                label->state.numbers[property] = value.number;
        }
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

extern const ControlKind LabelKind = {
    &kLabelLayout, true, CreateLabel, LabelPropertyChanged, ReadLabelProperty,
};
