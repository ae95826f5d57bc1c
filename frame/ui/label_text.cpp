// What the Label and the TransLabel share.
#include "frame/ui/label_text.h"
#include "frame/ui/accessible.h"
#include "frame/ui/display_scale.h"

// Builds, paints and frees the one control behind the label kinds, steered by the LabelKindParts
// that each kind passes in. CreateLabelControl fills a LabelState before the window exists and
// hands it over at creation; LabelProcedure then finds it on each message and frees it with the
// last one. Property writes only change the state and the window text, so the caller must repaint.
// Screen readers hear of a new text after the next paint, but of new progress at once.
HFONT CreateFormFont(ByteReader block) {
    LOGFONTA font;
    static_assert(sizeof font == 60, "a form's font block is a 60-byte LOGFONTA");
    // Checked before the copy, so a block of any other length, an empty one included, leaves the
    // label with the stock font.
    if (BytesLeft(&block) != sizeof font)
        return nullptr;
    memcpy(&font, block.at, sizeof font);
    // The name may fill its whole array, so the last byte is made the terminator.
    font.lfFaceName[sizeof font.lfFaceName - 1] = 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The form's heights are pixels at 100 %.
    font.lfHeight = ScaleEdge(font.lfHeight);
    font.lfWidth = ScaleEdge(font.lfWidth);
    return CreateFontIndirectA(&font);
}

namespace {

// The kind's own part goes first, while the state around it is still whole. The stock font is
// never stored in the state, so only a font made for this label is deleted.
void FreeLabelState(LabelState* state) {
    if (state->kind->release)
        state->kind->release(state);
    FreeBlock(state->text);
    if (state->font)
        DeleteObject(state->font);
    FreeBlock(state);
}

// An ampersand underlines the character after it.
void DrawLabelText(HDC dc, const LabelState* state, const RECT& rect) {
    static const UINT kHorizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static const UINT kVertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    const LabelKindParts* kind = state->kind;
    UINT format = kHorizontal[ChoiceValue(state->numbers[kind->horizontalAlignment], 2)] | DT_NOCLIP;
    // DrawText centres or bottom-aligns only a single line, so wrapped text starts at the top
    // whatever the vertical alignment.
    if (state->numbers[kind->wordWrap])
        format |= DT_WORDBREAK;
    else
        format |= DT_SINGLELINE | kVertical[ChoiceValue(state->numbers[kind->verticalAlignment], 2)];
    HGDIOBJ font = state->font ? state->font : GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, FormColour(static_cast<uint32_t>(state->numbers[kind->textColour]), COLOR_BTNTEXT));
    RECT place = rect;
    DrawTextA(dc, state->text, -1, &place, format);
    SelectObject(dc, oldFont);
}

// The kind's background under the text, with a transparent background. A
// new text is announced to screen readers when it is painted, so a label
// whose text changes faster than it is drawn is not read out faster either.
void PaintLabel(HWND control, LabelState* state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control, &paint);
    RECT client;
    GetClientRect(control, &client);
    // Keeps the promise to paintBackground that its area lies inside client.
    IntersectRect(&paint.rcPaint, &paint.rcPaint, &client);
    if (!IsRectEmpty(&paint.rcPaint)) {
        if (state->kind->paintBackground)
            state->kind->paintBackground(dc, state, client, paint.rcPaint);
        if (state->text)
            DrawLabelText(dc, state, client);
    }
    EndPaint(control, &paint);
    // Three writes before one paint give one announcement.
    if (state->textChanged) {
        state->textChanged = false;
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    }
}

LRESULT CALLBACK LabelProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    AttachControlState(control, message, lParam);
    LabelState* state = LabelStateOf(control);
    if (!state)
        return DefWindowProcA(control, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT paints whatever the kind has for a background
    case WM_PAINT:
        PaintLabel(control, state);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto place = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Both flags together mean that neither place nor size changed, as when only the stacking
        // order did; either one alone still calls moved.
        if (state->kind->moved && (place->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            state->kind->moved(control);
        break;
    }
    case WM_GETOBJECT:
        // Progress 0 already counts as a progress bar; only the initial -1 leaves the label plain
        // text.
        return AnswerGetObject(control, state->progress < 0 ? kAccessibleText : kAccessibleProgress, wParam,
                               lParam);
    case WM_NCDESTROY:
        // Cleared before the release, so that LabelStateOf gives null from here on instead of a
        // freed block.
        SetWindowLongPtrA(control, GWLP_USERDATA, 0);
        FreeLabelState(state);
        break;
    }
    return DefWindowProcA(control, message, wParam, lParam);
}

}  // namespace

HWND CreateLabelControl(const LabelKindParts* kind, const Unit* unit, const KindBlock& block, HWND parent) {
    RegisterControlClass(kind->className, LabelProcedure);
    LabelState* state = static_cast<LabelState*>(AllocateBlock(static_cast<int32_t>(kind->stateSize)));
    // Covers the kind's own part behind the LabelState too, so start finds it zeroed.
    memset(state, 0, kind->stateSize);
    state->kind = kind;
    // Must follow the zeroing: a 0 left here would present the label as a progress bar at 0 %.
    state->progress = -1;
    memcpy(state->numbers, block.numbers, sizeof state->numbers);
    state->text = CopyBlockText(block.blocks[kind->text]);
    // Without a font of its own, the system's default GUI font, which the
    // system makes at its own scale.
    state->font = CreateFormFont(block.blocks[kind->font]);
    // Runs before the window exists, so start can use the state but no control, and the first
    // messages find the kind's part filled.
    if (kind->start)
        kind->start(state, block);
    HWND control = CreateChildControl(kind->className, kind->extendedStyle, unit, parent, state->text, state);
    if (!control)
        FreeLabelState(state);
    return control;
}

LabelState* LabelStateOf(HWND control) {
    return static_cast<LabelState*>(ControlState(control));
}

bool WriteLabelTextProperty(HWND control, int32_t property, PropertyValue value) {
    LabelState* state = LabelStateOf(control);
    const LabelKindParts* kind = state->kind;
    if (property == kind->text) {
        // Compared before StoreText replaces the old text; a missing text counts as empty. A
        // change still waiting for its paint stays noted, even if the next write repeats the same
        // text.
        state->textChanged = state->textChanged || lstrcmpA(state->text ? state->text : "", value.text) != 0;
        StoreText(&state->text, value.text);
        SetWindowTextA(control, value.text);
    } else if (property == kind->textEffect) {
        state->numbers[property] = ChoiceValue(value.number, 3);
    } else if (property == kind->horizontalAlignment || property == kind->verticalAlignment) {
        state->numbers[property] = ChoiceValue(value.number, 2);
    } else if (property == kind->wordWrap) {
        state->numbers[property] = BooleanValue(value.number);
    } else if (property == kind->textColour) {
        state->numbers[property] = value.number;
    } else {
        // Nothing was stored, so a caller can skip its repaint.
        return false;
    }
    return true;
}

void SetLabelProgress(HWND control, int32_t percent) {
    LabelState* state = LabelStateOf(control);
    // Clamped before the comparison, so 150 after 100 is no change and announces nothing. A first
    // call with 0 does announce, since -1 becomes 0.
    percent = Clamp(percent, 0, 100);
    if (state->progress == percent)
        return;
    state->progress = percent;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

int32_t LabelProgress(HWND control) {
    LabelState* state = LabelStateOf(control);
    // The -1 of a label without progress reads as 0, as does a control without state.
    return state && state->progress > 0 ? state->progress : 0;
}

int32_t ReadLabelProperty(HWND control, int32_t property) {
    LabelState* state = LabelStateOf(control);
    return property < state->kind->propertyEnd ? state->numbers[property] : 0;
}
