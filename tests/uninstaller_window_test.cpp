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

struct ClosingCase {
    const char* what;
    POINT click;              // in the window
    std::vector<WORD> keys;   // pressed after the click
};

void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.what;
}

class ClosingUninstaller : public UninstallerWindowTest, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingUninstaller, EndsTheProgramWithZero) {
    Click(At(GetParam().click));
    PressKeys(GetParam().keys);
    EXPECT_EQ(WaitChild(child, 5000), 0u);
}

INSTANTIATE_TEST_SUITE_P(UninstallerWindow, ClosingUninstaller, testing::Values(
    ClosingCase{"CancelButton", kCancelButton.Centre(), {}},
    // A click on the window first, as a user does before typing.
    ClosingCase{"Esc", kBackgroundSpot, {VK_ESCAPE}}),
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
