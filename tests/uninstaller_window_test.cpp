// The uninstaller's window under real mouse and keyboard input: where it
// shows, its cut corners, its buttons, closing, minimising and dragging.
// None of it may touch the installation beside it (the fixture checks).
#include "tests/harness/uninstaller_window_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const POINT kBackgroundSpot = {300, 100};
const int kDragX = 30, kDragY = 20;

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

RECT Moved(const RECT& rect, int dx, int dy) {
    RECT moved = rect;
    OffsetRect(&moved, dx, dy);
    return moved;
}

// The four corners of the window, as the offsets that mirror a place
// counted from the top-left corner into each.
POINT InCorner(int corner, int x, int y) {
    return {corner & 1 ? kUninstallerWidth - 1 - x : x, corner & 2 ? kUninstallerHeight - 1 - y : y};
}

bool IsOurs(HWND hit, HWND window) {
    return hit && GetAncestor(hit, GA_ROOT) == window;
}

using UninstallerWindow = UninstallerWindowTest;

}  // namespace

TEST_F(UninstallerWindow, ShowsCentredWithItsSkin) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "WTWindow");
    // Centred on the screen (on the tests' 1024 x 768 display at 234, 217:
    // window_test.cpp).
    EXPECT_EQ(shownRect.left, (GetSystemMetrics(SM_CXSCREEN) - kUninstallerWidth) / 2);
    EXPECT_EQ(shownRect.top, (GetSystemMetrics(SM_CYSCREEN) - kUninstallerHeight) / 2);
    EXPECT_EQ(shownRect.right - shownRect.left, kUninstallerWidth);
    EXPECT_EQ(shownRect.bottom - shownRect.top, kUninstallerHeight);
    std::string first;
    EXPECT_EQ(SkinDifferences(CaptureWindow(), skin, &first), 0) << "first at " << first;
}

TEST_F(UninstallerWindow, CutCornersShowTheDesktopAndTakeNoPress) {
    ScreenImage shown = CaptureWindow();
    for (int corner = 0; corner < 4; corner++) {
        for (int row = 0; row < 4; row++) {
            int cut = 3 - row;
            for (int x = 0; x <= cut; x++) {
                POINT p = InCorner(corner, x, row);
                SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
                HWND hit = WindowFromPoint(At(p));
                if (x < cut) {
                    ASSERT_NE(desktopBehind.At(p.x, p.y), skin.At(p.x, p.y)) << "the test cannot tell them apart";
                    EXPECT_EQ(shown.At(p.x, p.y), desktopBehind.At(p.x, p.y));
                    EXPECT_FALSE(IsOurs(hit, window));
                } else {
                    EXPECT_EQ(shown.At(p.x, p.y), skin.At(p.x, p.y));
                    EXPECT_TRUE(IsOurs(hit, window));
                }
            }
        }
    }

    // A press on the window's background drags it; one on the cut corner
    // pixel goes to what lies beneath and does not reach the window.
    for (int corner = 0; corner < 4; corner++) {
        SCOPED_TRACE(testing::Message() << "corner " << corner);
        RECT before = WindowRect();
        Drag(At(InCorner(corner, 0, 0)), kDragX, kDragY);
        HoverClose();
        EXPECT_TRUE(SameRect(WindowRect(), before));
        Drag(At(InCorner(corner, 3, 0)), kDragX, kDragY);
        EXPECT_TRUE(WaitUntil([&] { return SameRect(WindowRect(), Moved(before, kDragX, kDragY)); }, 3000));
        SettleInput();
    }
}

TEST_F(UninstallerWindow, CloseButtonShowsItsPicturesAndClosesOnAReleaseOverIt) {
    POINT close = At(kCloseButton.Centre());
    MoveMouse(close.x, close.y);
    EXPECT_TRUE(WaitForPicture(kCloseButton, closeOverPicture));
    // It has no picture of its own for being pressed.
    PressLeftButton();
    EXPECT_TRUE(WaitForPicture(kCloseButton, closePicture));
    MoveMouse(close.x - 100, close.y + 100);
    ReleaseLeftButton();
    SettleInput();
    EXPECT_TRUE(Running()) << "a release off the button closed the window";
    EXPECT_TRUE(SameRect(WindowRect(), shownRect));

    MoveMouse(close.x, close.y);
    EXPECT_TRUE(WaitForPicture(kCloseButton, closeOverPicture));
    PressLeftButton();
    ReleaseLeftButton();
    EXPECT_EQ(WaitChild(child, 5000), 0u);
}

const POINT kNoClick = {-1, -1};

struct ClosingCase {
    const char* what;
    POINT click;                             // in the window, or kNoClick
    std::vector<std::vector<WORD>> chords;  // pressed after the click, one after the other
};

void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.what;
}

class ClosingUninstaller : public UninstallerWindowTest, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingUninstaller, EndsTheProgramWithZero) {
    if (GetParam().click.x != kNoClick.x)
        Click(At(GetParam().click));
    for (const std::vector<WORD>& chord : GetParam().chords)
        PressKeys(chord);
    EXPECT_EQ(WaitChild(child, 5000), 0u);
}

// The keyboard alone reaches the window as it opens: the focus is on the
// confirm button, and the cancel button is one Tab either way from it.
INSTANTIATE_TEST_SUITE_P(UninstallerWindow, ClosingUninstaller, testing::Values(
    ClosingCase{"CancelButton", kCancelButton.Centre(), {}},
    // A click on the window first, as a user does before typing.
    ClosingCase{"Esc", kBackgroundSpot, {{VK_ESCAPE}}},
    ClosingCase{"EscAlone", kNoClick, {{VK_ESCAPE}}},
    ClosingCase{"AltF4", kNoClick, {{VK_MENU, VK_F4}}},
    ClosingCase{"ShiftTabEnter", kNoClick, {{VK_SHIFT, VK_TAB}, {VK_RETURN}}},
    ClosingCase{"TabSpace", kNoClick, {{VK_TAB}, {VK_SPACE}}},
    // Round the Tab order: the two buttons, and nothing else.
    ClosingCase{"TabThriceEnter", kNoClick, {{VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_RETURN}}}),
    [](const testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.what); });

TEST_F(UninstallerWindow, MinimiseButtonMinimisesAndTheWindowComesBackWhole) {
    Click(At(kMinimiseButton.Centre()));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 3000)) << "not minimised";
    EXPECT_TRUE(Running());

    ShowWindow(window, SW_RESTORE);
    ASSERT_TRUE(WaitUntil([&] { return !IsIconic(window) && IsWindowVisible(window); }, 3000)) << "not restored";
    EXPECT_TRUE(SameRect(WindowRect(), shownRect));
    EXPECT_TRUE(WaitUntilPainted(3000)) << "restored without its skin or question";
    // And it still answers.
    Click(At(kCancelButton.Centre()));
    EXPECT_EQ(WaitChild(child, 5000), 0u);
}

struct DragCase {
    const char* what;
    POINT start;  // in the window
    bool moves;
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.what;
}

class DraggingUninstaller : public UninstallerWindowTest, public testing::WithParamInterface<DragCase> {};

TEST_P(DraggingUninstaller, MovesTheWindowByTheDragFromTheBackgroundOrQuestionOnly) {
    Drag(At(GetParam().start), kDragX, kDragY);
    SettleInput();
    int moved = GetParam().moves ? 1 : 0;
    EXPECT_TRUE(SameRect(WindowRect(), Moved(shownRect, moved * kDragX, moved * kDragY)));
    // A press that drags is no click.
    ASSERT_TRUE(Running());
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(WaitUntilPainted(3000));
}

INSTANTIATE_TEST_SUITE_P(UninstallerWindow, DraggingUninstaller, testing::Values(
    DragCase{"Background", kBackgroundSpot, true},
    DragCase{"Question", kQuestionLabel.Centre(), true},
    DragCase{"CloseButton", kCloseButton.Centre(), false},
    DragCase{"MinimiseButton", kMinimiseButton.Centre(), false},
    DragCase{"CancelButton", kCancelButton.Centre(), false},
    DragCase{"ConfirmButton", kConfirmButton.Centre(), false}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.what); });

namespace {

// How many pixels of the capture differ from the skin inside the place,
// with margin pixels of its edge left out.
int DifferencesIn(const ScreenImage& shown, const ScreenImage& skin, const SkinPlace& place, int margin) {
    int differences = 0;
    for (int y = place.top + margin; y < place.top + place.height - margin; y++) {
        for (int x = place.left + margin; x < place.left + place.width - margin; x++)
            differences += shown.At(x, y) != skin.At(x, y);
    }
    return differences;
}

// The focus cue on that button alone: a clear mark inside it, its edge and
// the rest of the window as the skin has them.
bool CueOn(const ScreenImage& shown, const ScreenImage& skin, const SkinPlace& cued, std::string* seen) {
    std::string first;
    int everywhere = SkinDifferences(shown, skin, &first);
    int inside = DifferencesIn(shown, skin, cued, 2);
    *seen = std::to_string(everywhere) + " pixels unlike the skin (first at " + first + "), " +
            std::to_string(inside) + " inside the button";
    return inside >= 40 && everywhere == inside;
}

}  // namespace

// The focus cue waits for a key: used with the mouse, the window keeps
// every pixel of its skin, though the focus is on the confirm button from
// the start; the first key shows it there, and Tab takes it along.
TEST_F(UninstallerWindow, FocusCueShowsOnlyOnceAKeyIsUsed) {
    Click(At(kBackgroundSpot));
    SettleInput();
    ScreenImage mouseOnly = CaptureWindow();
    SaveScreenshot("uninstaller_before_any_key.png", mouseOnly);
    std::string first;
    EXPECT_EQ(SkinDifferences(mouseOnly, skin, &first), 0) << "first at " << first;

    std::string seen;
    auto waitForCue = [&](const SkinPlace& cued) {
        return WaitUntil([&] { return CueOn(CaptureWindow(), skin, cued, &seen); }, 3000);
    };
    PressKeys({VK_CONTROL});
    EXPECT_TRUE(waitForCue(kConfirmButton)) << "Ctrl, on the confirm button: " << seen;
    PressKeys({VK_TAB});
    EXPECT_TRUE(waitForCue(kCancelButton)) << "Tab, on the cancel button: " << seen;
    SaveScreenshot("uninstaller_after_tab.png", CaptureWindow());
    PressKeys({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(waitForCue(kConfirmButton)) << "Shift+Tab, on the confirm button: " << seen;
    // The mouse takes nothing away, nor adds.
    SettleInput();
    EXPECT_TRUE(waitForCue(kConfirmButton)) << "after the pointer went by: " << seen;
    EXPECT_TRUE(Running());
}
