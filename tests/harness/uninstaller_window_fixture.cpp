/*
 * Runs a copy of the uninstaller in a throwaway installation and lets tests find its controls,
 * send it mouse input and compare its pixels with the artwork. SetUp records the installation and
 * the desktop, starts the copy and succeeds only once the window matches the skin and shows the
 * question. TearDown deals with the child first, then compares the tree with the recorded one and
 * removes it. The waiting methods poll screen captures, so what they confirm is what is visible,
 * not what the program believes.
 */
#include "tests/harness/uninstaller_window_fixture.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"

namespace {

// Where the pointer rests between gestures: over no window of the test.
const POINT kRestingPointer = {5, 5};

// What the uninstaller would remove, were it asked to.
const std::vector<std::string> kInstalledFiles = {
    "npygplug.dll", "ygctl.dll", "ygplayer.exe",
    "codecs\\", "codecs\\h264.ax", "codecs\\aac.ax",
    "skin\\", "skin\\main.skin", "skin\\icons\\", "skin\\icons\\play.bmp",
};

// The picture at its place in the window, but where the window's outline
// cuts it away.
bool ShowsPicture(const ScreenImage& shown, const SkinPlace& place, const ScreenImage& picture) {
    // The loops index both images by the same coordinates, so the sizes must agree first.
    if (shown.width != picture.width || shown.height != picture.height)
        return false;
    for (int y = 0; y < shown.height; y++) {
        for (int x = 0; x < shown.width; x++) {
            // The corner test needs window coordinates: the close button's pixel (29,0) lies at
            // (554,1) in the window, one column from the right edge in the second row, and is cut
            // away.
            if (shown.At(x, y) != picture.At(x, y) && !IsCutCorner(place.left + x, place.top + y))
                return false;
        }
    }
    return true;
}

struct ControlSearch {
    HWND window;
    SkinPlace place;
    HWND found;
};

// Called by EnumChildWindows for each child window; FALSE ends the search at the first control
// whose place and size match exactly. Without a match, found stays null.
BOOL CALLBACK MatchControl(HWND control, LPARAM context) {
    auto search = reinterpret_cast<ControlSearch*>(context);
    RECT rect;
    GetWindowRect(control, &rect);
    // Turns both corners from screen coordinates into those of the window's client area, to
    // compare them with the place.
    MapWindowPoints(nullptr, search->window, reinterpret_cast<POINT*>(&rect), 2);
    const SkinPlace& place = search->place;
    if (rect.left == place.left && rect.top == place.top && rect.right - rect.left == place.width &&
        rect.bottom - rect.top == place.height) {
        search->found = control;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void UninstallerWindowTest::SetUp() {
    // Artwork that could not be loaded has width 0; stopping here avoids a long wait for a skin
    // that cannot match.
    ASSERT_EQ(skin.width, kUninstallerWidth) << "the uninstaller's artwork is missing";
    installation = MakeTempDirectory("uninstaller-window");
    ASSERT_FALSE(installation.empty());
    MakeFileTree(installation, kInstalledFiles);
    // Never the built program itself: the uninstaller takes its own
    // directory for the installation.
    std::string program = installation + "\\uninstaller.exe";
    ASSERT_TRUE(CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), program.c_str(), FALSE));
    // Taken after the copy, or TearDown would report uninstaller.exe as added.
    installed = SnapshotTree(installation);

    // Done before the window appears: a pointer already over a button could show it hovered,
    // unlike the skin.
    MoveMouse(kRestingPointer.x, kRestingPointer.y);
    // The centre of the primary screen: at 1024 by 768 the corner is (234,217). The capture has to
    // come before the start, while the window does not yet cover the desktop.
    int left = (GetSystemMetrics(SM_CXSCREEN) - kUninstallerWidth) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - kUninstallerHeight) / 2;
    desktopBehind = CaptureScreen({left, top, left + kUninstallerWidth, top + kUninstallerHeight});

    child = StartChild(Quoted(program), installation);
    ASSERT_TRUE(child.process);
    window = FindProcessWindow(child.id, "WTWindow", nullptr, 10000);
    ASSERT_TRUE(window) << "no window shown";
    GetWindowRect(window, &shownRect);
    if (!WaitUntilPainted(10000)) {
        ScreenImage shown = CaptureWindow();
        std::string first;
        int differences = SkinDifferences(shown, skin, &first);
        FAIL() << "the window never showed its skin and question: " << differences
               << " pixels unlike the skin, the first at " << first << "; question "
               << (QuestionShown(shown, skin) ? "shown" : "not shown");
    }
}

void UninstallerWindowTest::TearDown() {
    // Comes before the removal, since Windows does not delete the file of a program that is still
    // running.
    WaitChild(child, 0);
    CloseChild(child);
    // GoogleTest calls TearDown even when an assertion in SetUp failed, so there may be no
    // directory yet.
    if (installation.empty())
        return;
    EXPECT_EQ(TreeChanges(installed, SnapshotTree(installation)), "") << "the installation changed";
    RemoveTree(installation);
}

RECT UninstallerWindowTest::WindowRect() const {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Reads the window's position at each call, so a place stays right after the window has moved:
// with the window at (234,217), the close button's centre (540,12) is at (774,229).
POINT UninstallerWindowTest::At(POINT place) const {
    RECT rect = WindowRect();
    return {rect.left + place.x, rect.top + place.y};
}

ScreenImage UninstallerWindowTest::CaptureWindow() const {
    return CaptureScreen(WindowRect());
}

HWND UninstallerWindowTest::ControlAt(const SkinPlace& place) const {
    ControlSearch search = {window, place, nullptr};
    EnumChildWindows(window, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool UninstallerWindowTest::Running() const {
    // A wait of zero only asks: a timeout means that the process has not ended.
    return child.process && WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT;
}

bool UninstallerWindowTest::WaitForPicture(const SkinPlace& place, const ScreenImage& picture,
                                           DWORD timeoutMs) const {
    return WaitUntil(
        [&] {
            // Worked out anew for each capture, so that a window on the move is followed.
            POINT at = At({place.left, place.top});
            return ShowsPicture(CaptureScreen({at.x, at.y, at.x + place.width, at.y + place.height}), place,
                                picture);
        },
        timeoutMs);
}

bool UninstallerWindowTest::WaitUntilPainted(DWORD timeoutMs) const {
    return WaitUntil(
        [&] {
            ScreenImage shown = CaptureWindow();
            std::string first;
            // Both are needed: the skin comparison leaves out the label, so it can succeed before
            // the question is drawn.
            return SkinDifferences(shown, skin, &first) == 0 && QuestionShown(shown, skin);
        },
        timeoutMs);
}

void UninstallerWindowTest::HoverClose() const {
    POINT close = At(kCloseButton.Centre());
    MoveMouse(close.x, close.y);
    EXPECT_TRUE(WaitForPicture(kCloseButton, closeOverPicture)) << "the window handles no input";
}

// The hover has to come first: the close button shows its normal picture anyway before the pointer
// reaches it, so waiting for that alone could return at once.
void UninstallerWindowTest::SettleInput() const {
    HoverClose();
    MoveMouse(kRestingPointer.x, kRestingPointer.y);
    EXPECT_TRUE(WaitForPicture(kCloseButton, closePicture)) << "the close button did not see the pointer leave";
}

void UninstallerWindowTest::Drag(POINT from, int dx, int dy) {
    MoveMouse(from.x, from.y);
    PressLeftButton();
    // The second step counts from the start again, so rounding in the first is not carried on: a
    // dx of 20 moves to 6, then to 20.
    MoveMouse(from.x + dx / 3, from.y + dy / 3);
    MoveMouse(from.x + dx, from.y + dy);
    ReleaseLeftButton();
}

void UninstallerWindowTest::Click(POINT at) {
    MoveMouse(at.x, at.y);
    PressLeftButton();
    ReleaseLeftButton();
}
