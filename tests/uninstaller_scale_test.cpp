// The uninstaller's window at the display scale of the session it runs in
// (tests/fixtures/at_display_scale.sh gives each scale a Wine session of
// its own): every edge of the form scaled, the outline's corners cut where
// they are scaled to, the pictures drawn for the scale, the question's
// text as large as the scale, input where the user sees the controls; and
// a screenshot for people to look at.
#include "tests/harness/child_process.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/polling.h"
#include "tests/harness/screen.h"
#include "tests/harness/test_files.h"
#include "tests/harness/uninstaller_skin.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <string>

namespace {

// The session's scale, as the uninstaller is to read it.
int SystemDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int Scaled(int edge) {
    return MulDiv(edge, SystemDpi(), 96);
}

// The work area of the monitor that new windows open on.
RECT WorkArea() {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

RECT ScaledRect(const SkinPlace& place) {
    return {Scaled(place.left), Scaled(place.top), Scaled(place.left + place.width),
            Scaled(place.top + place.height)};
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Every control of the form (uninstaller/forms/uninstaller.form), hidden
// ones too, with its kind's class.
struct FormControl {
    SkinPlace place;
    const char* className;
};
const FormControl kControls[] = {
    {kCloseButton, "WTPicBtn"},
    {kMinimiseButton, "WTPicBtn"},
    {kQuestionLabel, "WTTransLabel"},
    {{80, 197, 50, 5, nullptr}, "WTLabel"},   // the progress fill
    {{80, 197, 401, 6, nullptr}, "WTLabel"},  // its background
    {{80, 176, 400, 16, nullptr}, "WTTransLabel"},  // the current file
    {kCancelButton, "WTPicBtn"},
    {kConfirmButton, "WTPicBtn"},
};

struct ControlSearch {
    HWND window;
    const char* className;
    RECT rect;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND control, LPARAM context) {
    auto search = reinterpret_cast<ControlSearch*>(context);
    char name[64] = "";
    GetClassNameA(control, name, sizeof name);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, search->window, reinterpret_cast<POINT*>(&rect), 2);
    if (lstrcmpA(name, search->className) == 0 && EqualRect(&rect, &search->rect)) {
        search->found = control;
        return FALSE;
    }
    return TRUE;
}

HWND ControlWithRect(HWND window, const char* className, const RECT& rect) {
    ControlSearch search = {window, className, rect, nullptr};
    EnumChildWindows(window, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window that holds the mouse capture in the window's thread.
HWND CaptureHolder(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndCapture : nullptr;
}

// Where the pointer is and which control holds the capture, for a failure
// to say.
std::string PointerAndCapture(HWND window) {
    POINT pointer = {};
    GetCursorPos(&pointer);
    ScreenToClient(window, &pointer);
    HWND holder = CaptureHolder(window);
    RECT place = {};
    if (holder) {
        GetWindowRect(holder, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    }
    return "the pointer at " + std::to_string(pointer.x) + "," + std::to_string(pointer.y) +
           " in the window, the capture " + (holder ? "held by the control at " + Describe(place) : "free");
}

// White text on the blue backdrop: far redder than anything behind it.
RECT InkBox(const ScreenImage& image) {
    RECT box = {INT_MAX, INT_MAX, -1, -1};
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            if (GetRValue(image.At(x, y)) < 128)
                continue;
            box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
        }
    }
    return box;
}

const char* LocaleName() {
    switch (GetSystemDefaultLCID()) {
    case 0x0804:
        return "zh_CN";
    case 0x0409:
        return "en_US";
    case 0x0404:
        return "zh_TW";
    }
    return "other";
}

class UninstallerScale : public testing::Test {
protected:
    // Coordinates as the uninstaller sees them: this process is DPI-aware
    // as well.
    static void SetUpTestSuite() { SetProcessDPIAware(); }

    void SetUp() override {
        installation = MakeTempDirectory("uninstaller-scale");
        ASSERT_FALSE(installation.empty());
        // No product here: a click on 确定 only shows that it is refused.
        MakeFileTree(installation, {"readme.txt"});
        std::string program = installation + "\\uninstaller.exe";
        ASSERT_TRUE(CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), program.c_str(), FALSE));
        MoveMouse(5, 5);
        child = StartChild(Quoted(program), installation);
        ASSERT_TRUE(child.process);
        window = FindProcessWindow(child.id, "WTWindow", nullptr, 10000);
        ASSERT_TRUE(window) << "no window shown";
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 10000));
    }

    void TearDown() override {
        if (child.process && WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT)
            PostMessageA(window, WM_CLOSE, 0, 0);
        WaitChild(child, 10000);
        CloseChild(child);
        RemoveTree(installation);
    }

    RECT WindowRect() const {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return rect;
    }

    POINT OnScreen(POINT inWindow) const {
        RECT rect = WindowRect();
        return {rect.left + inWindow.x, rect.top + inWindow.y};
    }

    ScreenImage Capture() const { return CaptureScreen(WindowRect()); }

    // The background and buttons as the artwork drew them for 200 %; the
    // question is not drawn.
    static ScreenImage LargeSkin() {
        std::string language = SystemArtworkLanguage();
        std::string suffix = language.empty() ? "" : "_" + language;
        ScreenImage skin = ArtworkPicture("background" + suffix + "_200.bmp");
        Paste(&skin, ArtworkPicture("close_200.bmp"), 2 * kCloseButton.left, 2 * kCloseButton.top);
        Paste(&skin, ArtworkPicture("minimise_200.bmp"), 2 * kMinimiseButton.left, 2 * kMinimiseButton.top);
        Paste(&skin, ArtworkPicture("cancel" + suffix + "_200.bmp"), 2 * kCancelButton.left, 2 * kCancelButton.top);
        Paste(&skin, ArtworkPicture("confirm" + suffix + "_200.bmp"), 2 * kConfirmButton.left,
              2 * kConfirmButton.top);
        return skin;
    }

    std::string installation;
    Child child;
    HWND window = nullptr;
};

TEST_F(UninstallerScale, IsAwareAndScalesEveryEdgeOfTheForm) {
    int dpi = SystemDpi();
    // Asked inside the running program: a thread of its own that runs
    // IsProcessDPIAware, whose answer is the thread's exit code. The
    // system's libraries lie at the same place in every process.
    auto isAware = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "IsProcessDPIAware")));
    HANDLE asking = CreateRemoteThread(child.process, nullptr, 0, isAware, nullptr, 0, nullptr);
    ASSERT_TRUE(asking);
    ASSERT_EQ(WaitForSingleObject(asking, 10000), WAIT_OBJECT_0);
    DWORD aware = 0;
    GetExitCodeThread(asking, &aware);
    CloseHandle(asking);
    EXPECT_TRUE(aware) << "the uninstaller is not DPI-aware";

    RECT rect = WindowRect();
    EXPECT_EQ(rect.right - rect.left, Scaled(kUninstallerWidth));
    EXPECT_EQ(rect.bottom - rect.top, Scaled(kUninstallerHeight));
    // Centred in the work area where it fits; where it does not, from its
    // top-left corner.
    RECT area = WorkArea();
    EXPECT_EQ(rect.left, std::max(area.left, area.left + (area.right - area.left - Scaled(kUninstallerWidth)) / 2));
    EXPECT_EQ(rect.top, std::max(area.top, area.top + (area.bottom - area.top - Scaled(kUninstallerHeight)) / 2));
    for (const FormControl& control : kControls) {
        RECT scaled = ScaledRect(control.place);
        EXPECT_TRUE(ControlWithRect(window, control.className, scaled))
            << "no " << control.className << " at " << Describe(scaled) << " at " << dpi << " dpi";
    }

    // The outline: the window's box, its corners cut where the 100 %
    // corners' pixels are scaled to, and the pixels beside them kept.
    HRGN outline = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, outline), ERROR);
    RECT box;
    GetRgnBox(outline, &box);
    EXPECT_EQ(Describe(box), Describe({0, 0, Scaled(kUninstallerWidth), Scaled(kUninstallerHeight)}));
    for (int y : {0, 1, 2, 3, kUninstallerHeight - 4, kUninstallerHeight - 3, kUninstallerHeight - 2,
                  kUninstallerHeight - 1}) {
        for (int x : {0, 1, 2, 3, kUninstallerWidth - 4, kUninstallerWidth - 3, kUninstallerWidth - 2,
                      kUninstallerWidth - 1}) {
            RECT pixel = ScaledRect({x, y, 1, 1, nullptr});
            HRGN inside = CreateRectRgnIndirect(&pixel);
            int combined = CombineRgn(inside, inside, outline, IsCutCorner(x, y) ? RGN_AND : RGN_DIFF);
            EXPECT_EQ(combined, NULLREGION) << "pixel (" << x << "," << y << ") at " << Describe(pixel) << " is "
                                            << (IsCutCorner(x, y) ? "not cut" : "cut");
            DeleteObject(inside);
        }
    }
    DeleteObject(outline);
}

// Wherever the window opens, the user can reach its title (to drag it), and
// its minimise and close buttons: its top-left corner lies in the work area
// and the buttons' middles, where a click goes, on the screen.
TEST_F(UninstallerScale, KeepsItsTitleAndButtonsOnScreen) {
    RECT rect = WindowRect(), area = WorkArea();
    EXPECT_GE(rect.left, area.left);
    EXPECT_GE(rect.top, area.top);
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (const SkinPlace& button : {kCloseButton, kMinimiseButton}) {
        RECT place = ScaledRect(button);
        OffsetRect(&place, rect.left, rect.top);
        POINT middle = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        EXPECT_TRUE(PtInRect(&screen, middle)) << Describe(place) << " is out of reach on " << Describe(screen);
    }
}

TEST_F(UninstallerScale, ShowsThePicturesAndTextAtTheScale) {
    int dpi = SystemDpi();
    RECT question = ScaledRect(kQuestionLabel);
    // At 200 % the pictures are the 200 % artwork, pixel for pixel: the
    // pixels of the capture unlike it, but for the question and the cut
    // corners.
    ScreenImage skin = dpi == 192 ? LargeSkin() : ScreenImage();
    std::string first;
    auto differences = [&](const ScreenImage& shown) {
        if (skin.width != shown.width || skin.height != shown.height) {
            first = "none: the sizes differ";
            return shown.width * shown.height;
        }
        int count = 0;
        for (int y = 0; y < shown.height; y++) {
            for (int x = 0; x < shown.width; x++) {
                bool inQuestion =
                    x >= question.left && x < question.right && y >= question.top && y < question.bottom;
                if (inQuestion || IsCutCorner(x / 2, y / 2) || shown.At(x, y) == skin.At(x, y))
                    continue;
                if (count++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
        }
        return count;
    };

    // Painted: the question's ink is there, and the window looks the same
    // in two captures in a row (at 200 %, as the artwork).
    ScreenImage shown, before;
    RECT ink = {};
    bool painted = WaitUntil(
        [&] {
            before = shown;
            shown = Capture();
            ink = InkBox(Crop(shown, question));
            return ink.right > 0 && shown.pixels == before.pixels && (dpi != 192 || differences(shown) == 0);
        },
        10000);
    SaveScreenshot("uninstaller_" + std::to_string(dpi) + "dpi_" + LocaleName() + ".png", shown);
    ASSERT_GT(ink.right, 0) << "the question was never drawn";
    ASSERT_TRUE(painted) << "the window never looked the same twice in a row"
                         << (dpi == 192 ? " as the 200 % artwork, the first difference at " + first : "");

    // The question's ink scales with the display: 16 px text has ink about
    // 15 px high at 100 %, and it stays centred in its label.
    EXPECT_NEAR(ink.bottom - ink.top, MulDiv(15, dpi, 96), Scaled(2)) << "ink " << Describe(ink);
    EXPECT_NEAR(ink.left, (question.right - question.left) - ink.right, Scaled(16)) << "ink " << Describe(ink);
    EXPECT_NEAR(ink.top, (question.bottom - question.top) - ink.bottom, Scaled(4)) << "ink " << Describe(ink);
    if (dpi == 192) {
        EXPECT_EQ(differences(shown), 0) << "the first at " << first;
    }
}

TEST_F(UninstallerScale, TakesClicksWhereTheControlsAreShownAndKeys) {
    // The pointer over the close button's scaled place turns it red.
    RECT close = ScaledRect(kCloseButton);
    POINT closeCentre = OnScreen({(close.left + close.right) / 2, (close.top + close.bottom) / 2});
    MoveMouse(closeCentre.x, closeCentre.y);
    EXPECT_TRUE(WaitUntil(
        [&] {
            COLORREF c = ScreenPixel(closeCentre.x, OnScreen({0, close.top + Scaled(1)}).y);
            return GetRValue(c) > 150 && GetBValue(c) < 120;
        },
        5000))
        << "the close button did not turn red under the pointer";

    // A click at the scaled centre of 确定 runs it: here it refuses, and
    // shows the empty progress bar under the refusal.
    HWND progressBackground = ControlWithRect(window, "WTLabel", ScaledRect({80, 197, 401, 6, nullptr}));
    ASSERT_TRUE(progressBackground);
    RECT confirm = ScaledRect(kConfirmButton);
    HWND confirmButton = ControlWithRect(window, "WTPicBtn", confirm);
    ASSERT_TRUE(confirmButton);
    POINT confirmCentre = OnScreen({(confirm.left + confirm.right) / 2, (confirm.top + confirm.bottom) / 2});
    // The close button holds the capture until it sees the pointer leave:
    // the move that takes the pointer onto 确定 goes to it, and 确定 takes
    // the capture only from a move that comes after the close button has
    // let it go. The pointer comes onto 确定 as a hand moves it, in more than
    // one step: the last once the close button has seen it leave.
    HWND closeButton = ControlWithRect(window, "WTPicBtn", close);
    ASSERT_TRUE(closeButton);
    POINT onConfirm = OnScreen({confirm.left + (confirm.right - confirm.left) / 4, (confirm.top + confirm.bottom) / 2});
    MoveMouse(onConfirm.x, onConfirm.y);
    EXPECT_TRUE(WaitUntil([&] { return CaptureHolder(window) != closeButton; }, 5000))
        << "the close button did not see the pointer leave: " << PointerAndCapture(window);
    MoveMouse(confirmCentre.x, confirmCentre.y);
    // A press before 确定 holds the capture would go where the capture is.
    EXPECT_TRUE(WaitUntil([&] { return CaptureHolder(window) == confirmButton; }, 5000))
        << "确定 did not see the pointer arrive: " << PointerAndCapture(window);
    HWND question = ControlWithRect(window, "WTTransLabel", ScaledRect(kQuestionLabel));
    ASSERT_TRUE(question);
    PressLeftButton();
    ReleaseLeftButton();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(progressBackground) != FALSE; }, 5000))
        << "the click did not reach 确定";
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(question) != FALSE; }, 10000)) << "no refusal shown";

    // The keyboard: Esc closes the window.
    SetForegroundWindow(window);
    PressKeys({VK_ESCAPE});
    EXPECT_EQ(WaitChild(child, 10000), 0u) << "Esc did not close the window";
}

}  // namespace
