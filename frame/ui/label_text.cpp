// Text drawing shared by the Label and the TransLabel.
#include "frame/ui/label_text.h"
#include "frame/ui/control_kind.h"

HFONT CreateFormFont(ByteReader block) {
    LOGFONTA font;
    static_assert(sizeof font == 60, "a form's font block is a 60-byte LOGFONTA");
    if (BytesLeft(&block) != sizeof font)
        return nullptr;
    memcpy(&font, block.at, sizeof font);
    font.lfFaceName[sizeof font.lfFaceName - 1] = 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    return CreateFontIndirectA(&font);
}

void DrawLabelText(HDC dc, const char* text, const RECT& rect, const LabelTextStyle& style) {
    static const UINT kHorizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static const UINT kVertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    UINT format = kHorizontal[ChoiceValue(style.horizontal, 2)] | DT_NOCLIP;
    if (style.wordWrap)
        format |= DT_WORDBREAK;
    else
        format |= DT_SINGLELINE | kVertical[ChoiceValue(style.vertical, 2)];
    HGDIOBJ font = style.font ? style.font : GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, FormColour(style.colour, COLOR_BTNTEXT));
    RECT place = rect;
    DrawTextA(dc, text, -1, &place, format);
    SelectObject(dc, oldFont);
}
