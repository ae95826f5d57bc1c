// Windows made from the tests' form inside this process: created hidden,
// with their events, properties, pointers and outlines.
#include "frame/ui/picture.h"
#include "frame/ui/pointers.h"
#include "tests/form_test_support.h"
#include "tests/harness/accessible_iid.h"
#include "tests/harness/bmp.h"
#include "tests/harness/polling.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string.h>

#include <vector>

// Each handler below appends its own letter, so the string tells both which handlers ran and in
// what order. It is global, so the fixture empties it before each window is made.
std::string RaisedEvents;

// The form's handlers, under the names it binds.
void ProbeWindowCreated() { RaisedEvents += "L"; }
void ProbeMayClose() { RaisedEvents += "M"; }
void ProbeButtonClicked() { RaisedEvents += "K"; }
void ProbeTextClicked() { RaisedEvents += "T"; }

namespace {

// Each test gets freshly read templates and one hidden window made from them. The templates are
// read first and released last, because the window's live state hangs from its template:
// window_->loaded is null while no window exists, and its entry 0 is the window itself.
class FormWindow : public testing::Test {
protected:
    void SetUp() override {
        // Emptied before the window is created, so that an event raised during creation would
        // still be in the string when a test looks.
        RaisedEvents.clear();
        ASSERT_TRUE(ReadWindowTemplates(&ProgramForm));
        window_ = FindWindowTemplate(kTestWindow);
        ASSERT_TRUE(CreateFormWindow(kTestWindow));
    }
    void TearDown() override {
        // A test may have destroyed the window itself; loaded is null by then and there is nothing
        // left to destroy.
        if (window_->loaded)
            DestroyWindow(window_->loaded[0].control);
        ReleaseWindowTemplates();
    }
    // The unit must belong to the test window: FindUnit's result is used unchecked.
    HWND Control(uint32_t unit) { return FindUnit(window_, unit)->control; }
    SIZE ControlSize(uint32_t unit) {
        RECT rect;
        GetWindowRect(Control(unit), &rect);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    WindowTemplate* window_ = nullptr;
};

// Compares against the whole mask, as a style may be several bits: WS_CAPTION is WS_BORDER and
// WS_DLGFRAME together, and one of the two alone must not count.
bool HasStyle(HWND window, DWORD style) {
    return (GetWindowLongA(window, GWL_STYLE) & style) == style;
}

}  // namespace

TEST_F(FormWindow, IsCreatedHiddenWithItsControlsStackedInListOrder) {
    HWND window = Control(kWindowUnit);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(HasStyle(window, WS_POPUP | WS_CLIPCHILDREN));
    EXPECT_FALSE(HasStyle(window, WS_CAPTION));
    EXPECT_EQ(RaisedEvents, "");  // no event while it was being made

    // Unit 1 on top, each further unit below the one before.
    HWND control = GetWindow(window, GW_CHILD);
    // GW_CHILD gave the topmost child and GW_HWNDNEXT steps to the one below, so the walk follows
    // the stacking order. Unit 0 is the window itself, hence the start at 1.
    for (int32_t i = 1; i < window_->unitCount; i++, control = GetWindow(control, GW_HWNDNEXT))
        EXPECT_EQ(control, window_->loaded[i].control) << "unit " << i;
    // The walk has run off the end: the window has no child beyond the form's units.
    EXPECT_EQ(control, nullptr);

    // The style bit is read rather than IsWindowVisible, which would say no for every control here
    // since the parent window is hidden.
    EXPECT_TRUE(HasStyle(Control(kButtonUnit), WS_VISIBLE));
    EXPECT_FALSE(HasStyle(Control(kHiddenLabelUnit), WS_VISIBLE));
    WriteProperty(kTestWindow, kHiddenLabelUnit, kPropertyVisible, 1);
    EXPECT_TRUE(HasStyle(Control(kHiddenLabelUnit), WS_VISIBLE));
    EXPECT_TRUE(GetWindowLongA(Control(kTextLabelUnit), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_TRUE(SendMessageA(window, WM_GETICON, ICON_BIG, 0));  // the program's DEFAULT_ICON
}

TEST_F(FormWindow, RaisesOnlyBoundEvents) {
    EXPECT_TRUE(RaiseEvent(kTestWindow, kWindowUnit, kWindowCreatedEvent));
    EXPECT_TRUE(RaiseEvent(kTestWindow, kButtonUnit, kPictureButtonClickEvent));
    EXPECT_FALSE(RaiseEvent(kTestWindow, kWindowUnit, kWindowFirstLoadEvent));
    EXPECT_FALSE(RaiseEvent(kTestWindow, kTextLabelUnit, kPictureButtonClickEvent));
    // The two refused calls added no letter either, so a false result means that no handler ran.
    EXPECT_EQ(RaisedEvents, "LK");
}

// One write to a position or size property: the value written and the value that must be both read
// back and found on the live control.
struct Clamp {
    int32_t property;
    int32_t written;
    int32_t stored;
};

class Clamping : public FormWindow, public testing::WithParamInterface<Clamp> {};

TEST_P(Clamping, StoresAndAppliesTheClampedValue) {
    WriteProperty(kTestWindow, kTileLabelUnit, GetParam().property, GetParam().written);
    EXPECT_EQ(ReadProperty(kTestWindow, kTileLabelUnit, GetParam().property), GetParam().stored);
    HWND label = Control(kTileLabelUnit);
    RECT rect;
    GetWindowRect(label, &rect);
    // Two points are mapped, the rectangle's two corners, from the screen to the window's client
    // area, where the form counts left and top.
    MapWindowPoints(nullptr, Control(kWindowUnit), reinterpret_cast<POINT*>(&rect), 2);
    // The property number is the index here, so left, top, width and height must be numbered 0 to
    // 3 in that order.
    const LONG live[] = {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    EXPECT_EQ(live[GetParam().property], GetParam().stored);
}

// Positions are held to -32627..32627 and sizes to 0..32627. A top of 32628 is one past the limit
// and comes back as 32627, a width of -5 becomes 0, and 77 passes unchanged.
INSTANTIATE_TEST_SUITE_P(WriteProperty, Clamping, testing::Values(
    Clamp{kPropertyWidth, -5, 0}, Clamp{kPropertyWidth, 40000, 32627}, Clamp{kPropertyHeight, 40000, 32627},
    Clamp{kPropertyLeft, -40000, -32627}, Clamp{kPropertyTop, 32628, 32627}, Clamp{kPropertyLeft, 77, 77}));

TEST_F(FormWindow, TheTemplateHoldsAgainOnceTheWindowIsGone) {
    // This goes to the live control and not into the template: once the window is destroyed, the
    // width reads 12 again.
    WriteProperty(kTestWindow, kTileLabelUnit, kPropertyWidth, 77);
    DestroyWindow(Control(kWindowUnit));
    EXPECT_EQ(window_->loaded, nullptr);
    EXPECT_EQ(ReadProperty(kTestWindow, kTileLabelUnit, kPropertyWidth), 12);

    // Written while not loaded, a common property is what the next window
    // gets; the kind's own need a live control.
    WriteProperty(kTestWindow, kTileLabelUnit, kPropertyWidth, 30);
    WriteProperty(kTestWindow, 0x16010099, kPropertyWidth, 30);  // no such unit: nothing
    ASSERT_TRUE(CreateFormWindow(kTestWindow));
    EXPECT_EQ(ControlSize(kTileLabelUnit).cx, 30);
}

TEST_F(FormWindow, AppliesKindProperties) {
    WriteProperty(kTestWindow, kWindowUnit, kWindowTitle, "新标题");
    char text[64] = {};
    GetWindowTextA(Control(kWindowUnit), text, sizeof text);
    EXPECT_STREQ(text, "新标题");
    // A null text empties the caption.
    WriteProperty(kTestWindow, kTextLabelUnit, kTransLabelText, nullptr);
    GetWindowTextA(Control(kTextLabelUnit), text, sizeof text);
    EXPECT_STREQ(text, "");
    // Start position is a choice of 0 to 3, only stored while hidden.
    WriteProperty(kTestWindow, kWindowUnit, kWindowStartPosition, 9);
    // 9 is held to the upper end of the range, and the hidden window is not maximised by the
    // write; -2 below is held to the lower end.
    EXPECT_EQ(ReadProperty(kTestWindow, kWindowUnit, kWindowStartPosition), kStartMaximised);
    EXPECT_FALSE(IsZoomed(Control(kWindowUnit)));
    WriteProperty(kTestWindow, kWindowUnit, kWindowStartPosition, -2);
    EXPECT_EQ(ReadProperty(kTestWindow, kWindowUnit, kWindowStartPosition), kStartStored);
}

namespace {

const uint32_t kDragLabelUnit = 0x16010006;

// One entry for each announcement heard, in order of arrival; a control that announces twice is
// listed twice.
std::vector<HWND> NamesAnnounced;

// Keeps the changes that a control reports for its client area as a whole; those about other
// objects or child elements are dropped.
void CALLBACK RecordNameChange(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        NamesAnnounced.push_back(control);
}

// Paints what waits to be painted and takes the events that came.
int AnnouncedAfterPainting(HWND control) {
    MSG message;
    // This loop does two jobs: it dispatches the pending WM_PAINT messages, and while it fetches
    // messages the system calls the out-of-context event hook on this thread.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    // Counts from the last clearing of the list, not from the previous call, so repeated calls
    // give a running total.
    int count = 0;
    for (HWND announced : NamesAnnounced)
        count += announced == control;
    return count;
}

}  // namespace

// A label tells screen readers of a new text when it draws it: a Label
// written three times before it is painted, once; a TransLabel, drawn at
// each write, three times; a hidden one once it shows; the same text
// again, never.
TEST_F(FormWindow, LabelsAnnounceANewTextWhenTheyDrawIt) {
    // The hook covers this process and all its threads. Being out of context, its callback runs
    // while this thread fetches messages, so nothing is recorded until AnnouncedAfterPainting
    // pumps.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                         RecordNameChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    ShowWindow(Control(kWindowUnit), SW_SHOWNA);
    HWND label = Control(kDragLabelUnit), trans = Control(kTextLabelUnit), hidden = Control(kHiddenLabelUnit);
    // The first painting may announce the form's own texts. They are drained and then cleared, so
    // that the counts below start from nothing.
    AnnouncedAfterPainting(label);
    NamesAnnounced.clear();
    // No messages are pumped between the rounds, so the Label's three writes are still waiting for
    // a single paint when the loop ends.
    for (const char* text : {"一", "二", "三"}) {
        WriteProperty(kTestWindow, kDragLabelUnit, kLabelText, text);
        WriteProperty(kTestWindow, kTextLabelUnit, kTransLabelText, text);
        WriteProperty(kTestWindow, kHiddenLabelUnit, kLabelText, text);
    }
    // Polled, because events may arrive some time after the drawing that raised them. The counts
    // must match exactly.
    EXPECT_TRUE(WaitUntil([&] { return AnnouncedAfterPainting(trans) == 3 && AnnouncedAfterPainting(label) == 1; },
                          3000));
    WriteProperty(kTestWindow, kDragLabelUnit, kLabelText, "三");
    // Forces a repaint, so that the label draws the same text again and could announce it if it
    // did not compare.
    InvalidateRect(label, nullptr, FALSE);
    WriteProperty(kTestWindow, kHiddenLabelUnit, kPropertyVisible, 1);
    EXPECT_TRUE(WaitUntil([&] { return AnnouncedAfterPainting(hidden) == 1; }, 3000));
    // The totals since the clearing are unchanged: the repaint with the same text added nothing,
    // nor did showing the other label.
    EXPECT_EQ(AnnouncedAfterPainting(label), 1);
    EXPECT_EQ(AnnouncedAfterPainting(trans), 3);
    UnhookWinEvent(hook);
}

namespace {

// What a control tells screen readers. The defaults stay where a query fails, so a control that
// cannot be asked shows as role 0 and unnamed.
struct Told {
    LONG role = 0;
    LONG state = 0;
    bool named = false;
};

Told AccessibleOf(HWND control) {
    Told told;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                          reinterpret_cast<void**>(&accessible))))
        return told;
    VARIANT self, value;
    VariantInit(&self);
    // CHILDID_SELF in a VT_I4 variant asks about the control itself rather than one of its child
    // elements.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VariantInit(&value);
    if (SUCCEEDED(accessible->get_accRole(self, &value)))
        told.role = value.lVal;
    if (SUCCEEDED(accessible->get_accState(self, &value)))
        told.state = value.lVal;
    BSTR name = nullptr;
    // Compared with S_OK, not tested with SUCCEEDED: S_FALSE is a success code too, and it means
    // that there is no name.
    told.named = accessible->get_accName(self, &name) == S_OK;
    SysFreeString(name);
    accessible->Release();
    return told;
}

}  // namespace

// Shown, a label with words is text that readers read; a picture without
// words only decorates, and readers skip it. A button is a push button.
TEST_F(FormWindow, TellsScreenReadersWhatOnlyDecorates) {
    // Shown first, since a control in a hidden window could count as invisible for that reason
    // alone. SW_SHOWNA does not activate the window.
    ShowWindow(Control(kWindowUnit), SW_SHOWNA);
    Told words = AccessibleOf(Control(kDragLabelUnit));
    EXPECT_EQ(words.role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_TRUE(words.named);
    EXPECT_EQ(words.state & STATE_SYSTEM_INVISIBLE, 0);
    Told picture = AccessibleOf(Control(kTileLabelUnit));
    EXPECT_EQ(picture.role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_FALSE(picture.named);
    // The control is on the screen all the same; the invisible state is how it asks readers to
    // pass over it.
    EXPECT_EQ(picture.state & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(AccessibleOf(Control(kButtonUnit)).role, ROLE_SYSTEM_PUSHBUTTON);
}

TEST_F(FormWindow, ShowsTheUnitsPointer) {
    HWND window = Control(kWindowUnit);
    // The message goes to the window while wParam names the control under the pointer, as when a
    // child passes WM_SETCURSOR up to its parent. The window must therefore choose the pointer by
    // wParam, not by its own handle.
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(Control(kButtonUnit)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kHandCursorResource));
    ASSERT_TRUE(hand);
    EXPECT_EQ(GetCursor(), hand);
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));

    // The new pointer is checked after another WM_SETCURSOR, the message on which the window sets
    // it.
    WriteProperty(kTestWindow, kWindowUnit, kPropertyPointer, 2);
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS));
}

namespace {


const COLORREF kKey = RGB(255, 0, 0);

}  // namespace

// Cuts the test window's outline from a picture and reads it back as a region, in coordinates
// counted from the window's top-left corner.
class ShapePicture : public FormWindow {
protected:
    bool Shape(const std::string& picture) {
        return SetShapePicture(kTestWindow, kWindowUnit, reinterpret_cast<const uint8_t*>(picture.data()),
                               static_cast<int32_t>(picture.size()), kKey);
    }
    // The window's outline as it is now; the caller deletes it.
    HRGN Outline() {
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first.
        HRGN outline = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(Control(kWindowUnit), outline);
        return outline;
    }
    bool Inside(int x, int y) {
        HRGN outline = Outline();
        bool inside = PtInRegion(outline, x, y) != FALSE;
        DeleteObject(outline);
        return inside;
    }
    // Tells a window with an empty region (NULLREGION) from one with no region at all (ERROR),
    // which a point test cannot do.
    int OutlineKind() {
        HRGN outline = CreateRectRgn(0, 0, 0, 0);
        int kind = GetWindowRgn(Control(kWindowUnit), outline);
        DeleteObject(outline);
        return kind;
    }
};

TEST_F(ShapePicture, KeepsEveryPixelButTheKey) {
    // A hole in the middle, and the picture smaller than the window.
    ASSERT_TRUE(Shape(Bmp(100, 50, [](int x, int y) { return x == 50 && y == 20 ? kKey : RGB(255, 255, 255); })));
    EXPECT_TRUE(Inside(0, 0));
    EXPECT_TRUE(Inside(49, 20));
    EXPECT_FALSE(Inside(50, 20));
    // The last pixel of the 100 by 50 picture. The two checks after it lie one column and one row
    // past the edge, where the outline must have ended.
    EXPECT_TRUE(Inside(99, 49));
    EXPECT_FALSE(Inside(100, 10));
    EXPECT_FALSE(Inside(10, 50));
}

TEST_F(ShapePicture, MergesManyRunsInBatches) {
    // A checkerboard: one rectangle per pixel, 5000 in all.
    ASSERT_TRUE(Shape(Bmp(100, 100, [](int x, int y) { return (x + y) % 2 ? kKey : RGB(0, 0, 0); })));
    HRGN outline = Outline();
    // No two kept pixels share an edge, so no runs can be joined. Looking at each of the 10,000
    // pixels shows up a batch that was lost or put in the wrong place.
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++)
            ASSERT_EQ(PtInRegion(outline, x, y) != FALSE, (x + y) % 2 == 0) << x << "," << y;
    }
    DeleteObject(outline);
}

TEST_F(ShapePicture, AnAllKeyPictureLeavesNothing) {
    // The call succeeds and the window gets a region without a single point, which is not the same
    // as having no region.
    ASSERT_TRUE(Shape(Bmp(10, 10, [](int, int) { return kKey; })));
    EXPECT_EQ(OutlineKind(), NULLREGION);
}

TEST_F(ShapePicture, AnEmptyOrUndecodablePictureChangesNothing) {
    // A good shape comes first, so that the refused pictures have an outline they could spoil.
    ASSERT_TRUE(Shape(Bmp(10, 10, [](int, int) { return RGB(1, 2, 3); })));
    EXPECT_FALSE(Shape(""));
    std::string broken = Bmp(10, 10, [](int, int) { return RGB(1, 2, 3); });
    // The whole file is 374 bytes: 54 of headers and ten rows of 30 bytes, each padded to 32. Cut
    // to 100, it keeps its headers but lacks most of its pixels.
    broken.resize(100);
    EXPECT_FALSE(Shape(broken));
    EXPECT_TRUE(Inside(9, 9));
    EXPECT_FALSE(Inside(10, 10));
}

// A picture button is cut by its transparent colour out of the picture in
// force, and is a whole rectangle again once it has none.
TEST_F(FormWindow, APictureButtonIsCutByItsTransparentColour) {
    HWND button = Control(kButtonUnit);
    // Returns the kind of the button's region and tells whether the point lies in it; ERROR means
    // that the button has no region and is uncut.
    auto outlineKind = [&](int x, int y, bool* inside) {
        HRGN outline = CreateRectRgn(0, 0, 0, 0);
        int kind = GetWindowRgn(button, outline);
        *inside = PtInRegion(outline, x, y) != FALSE;
        DeleteObject(outline);
        return kind;
    };
    // The key colour fills a 10 by 5 block in the top-left corner, so the cut button is an L shape
    // and not a plain rectangle.
    std::string picture = Bmp(40, 30, [](int x, int y) { return x < 10 && y < 5 ? kKey : RGB(0, 0, 255); });
    WritePictureProperty(kTestWindow, kButtonUnit, kPictureButtonNormalPicture,
                         reinterpret_cast<const uint8_t*>(picture.data()), static_cast<uint32_t>(picture.size()));
    bool inside = false;
    EXPECT_EQ(outlineKind(0, 0, &inside), ERROR);  // no region: the whole rectangle

    WriteProperty(kTestWindow, kButtonUnit, kPictureButtonTransparentColour, static_cast<int32_t>(kKey));
    EXPECT_EQ(outlineKind(0, 0, &inside), COMPLEXREGION);
    EXPECT_FALSE(inside);
    outlineKind(20, 20, &inside);
    EXPECT_TRUE(inside);

    const uint32_t kNoColour = 0xFF000000;  // the form's "default"
    WriteProperty(kTestWindow, kButtonUnit, kPictureButtonTransparentColour, static_cast<int32_t>(kNoColour));
    EXPECT_EQ(outlineKind(0, 0, &inside), ERROR);
}

// One way to spoil a good bitmap: value overwrites the four bytes at offset at or, where they
// would not fit in the file, becomes the file's new length.
struct BadPicture {
    const char* what;
    size_t at;
    uint32_t value;
};

class PictureDecoding : public testing::TestWithParam<BadPicture> {};

TEST_P(PictureDecoding, RefusesFilesThatDoNotHoldWhatTheySay) {
    std::string bytes = Bmp(4, 4, [](int, int) { return RGB(9, 9, 9); });
    // The 4 by 4 file is 102 bytes long, 54 of headers and four rows of 12. Offset 1000 lies past
    // that, so the Truncated case shortens the file to 80 bytes instead.
    if (GetParam().at + 4 <= bytes.size())
        memcpy(&bytes[GetParam().at], &GetParam().value, 4);
    else
        bytes.resize(GetParam().value);
    Picture picture;
    EXPECT_FALSE(DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                               &picture));
    // A refused file must leave no bitmap behind, as the test releases nothing.
    EXPECT_EQ(picture.bitmap, nullptr);
}

// The offsets are those of the bitmap headers: 10 is where the pixels start, 18 the width, 22 the
// height and 30 the compression. A height of 40 needs 480 bytes of pixels where the file has 48;
// 0x80000000 is the one negative height whose sign cannot be flipped in 32 bits.
INSTANTIATE_TEST_SUITE_P(Picture, PictureDecoding, testing::Values(
    BadPicture{"NotABitmap", 0, 0x4D42 + 1},
    BadPicture{"PixelsPastTheEnd", 10, 0x7FFFFFF0},
    BadPicture{"ZeroWidth", 18, 0},
    BadPicture{"HugeHeight", 22, 0x80000000},
    BadPicture{"TallerThanTheData", 22, 40},
    BadPicture{"Compressed", 30, BI_RLE8},
    BadPicture{"PaletteBits", 28, 8 | 1 << 16},
    BadPicture{"Truncated", 1000, 80}),
    [](const testing::TestParamInfo<BadPicture>& info) { return std::string(info.param.what); });

TEST(Picture, DecodesTopDownAndBottomUpAlike) {
    std::string bottomUp = Bmp(3, 2, [](int x, int y) { return RGB(x, y, 7); });
    std::string topDown = bottomUp;
    // A negative height in the header marks rows stored from the top down.
    int32_t negative = -2;
    memcpy(&topDown[22], &negative, 4);
    // Top-down rows come first to last: swap the two 12-byte rows.
    std::string rows = topDown.substr(54);
    // Each row is 3 pixels of 3 bytes, padded from 9 to 12. With the rows swapped as well as the
    // sign, both files describe the same picture.
    topDown = topDown.substr(0, 54) + rows.substr(12, 12) + rows.substr(0, 12);
    for (const std::string& file : {bottomUp, topDown}) {
        Picture picture;
        ASSERT_TRUE(DecodePicture(reinterpret_cast<const uint8_t*>(file.data()), static_cast<uint32_t>(file.size()),
                                  &picture));
        EXPECT_EQ(picture.width, 3);
        EXPECT_EQ(picture.height, 2);
        EXPECT_EQ(picture.pixels[0], 0x00000007u);  // (0, 0): red 0, green 0, blue 7
        // Pixels are kept top row first, so (2, 1) is at 1 * 3 + 2 = 5. Red is in the high byte,
        // the reverse of a COLORREF.
        EXPECT_EQ(picture.pixels[5], 0x00020107u);  // (2, 1)
        ReleasePicture(&picture);
    }
}

TEST(FormWindowOwner, AWindowOutsideTheTaskbarIsOwnedByAHiddenWindow) {
    ASSERT_TRUE(ReadWindowTemplates(&ProgramForm));
    // This points into ProgramForm's own bytes, not into the templates, so it can still be used
    // after they are released.
    const uint8_t* kindBlock = FindWindowTemplate(kTestWindow)->units[0].kindBlock;
    ReleaseWindowTemplates();
    // In the window's kind block the in-taskbar word follows the version
    // and thirteen other words.
    std::string bytes(reinterpret_cast<const char*>(ProgramForm.bytes), ProgramForm.size);
    size_t inTaskbar = static_cast<size_t>(kindBlock - ProgramForm.bytes) + 4 * 14;
    // Makes sure that the offset still hits the word if the form's layout changes; otherwise the
    // next line would alter something else.
    ASSERT_EQ(bytes[inTaskbar], 1);
    bytes[inTaskbar] = 0;
    // The copy shares everything with ProgramForm but the bytes, which belong to the local string;
    // that string must outlive the templates read from them.
    FormData form = ProgramForm;
    form.bytes = reinterpret_cast<const uint8_t*>(bytes.data());
    ASSERT_TRUE(ReadWindowTemplates(&form));
    ASSERT_TRUE(CreateFormWindow(kTestWindow));
    HWND window = FindUnit(FindWindowTemplate(kTestWindow), kWindowUnit)->control;
    // The taskbar leaves out a window that has an owner, unless its style asks for a button.
    HWND owner = GetWindow(window, GW_OWNER);
    ASSERT_TRUE(owner);
    EXPECT_FALSE(IsWindowVisible(owner));
    DestroyWindow(window);
    ReleaseWindowTemplates();
}
