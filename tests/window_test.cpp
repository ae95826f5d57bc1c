// The probe's window as a user meets it: on the screen, under real mouse and
// keyboard input.
#include "tests/harness/child_process.h"
#include "tests/harness/polling.h"
#include "tests/harness/screen.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

namespace {

// The colours of tools/make_test_pictures.py.
const COLORREF kBackground = RGB(32, 64, 128);
const COLORREF kButtonNormal = RGB(200, 40, 40);
const COLORREF kButtonOver = RGB(40, 200, 40);
const COLORREF kButtonPressed = RGB(40, 40, 200);
const COLORREF kTile[] = {RGB(255, 128, 0), RGB(0, 255, 255), RGB(128, 0, 255)};

// Places in the window, from tests/forms/test_window.form.
const POINT kButton = {40, 35};
const POINT kTextButton = {40, 115};
const RECT kTextLabel = {100, 100, 400, 140};
const POINT kTiles = {20, 200};
const POINT kDragLabel = {350, 225};
const POINT kBackgroundSpot = {200, 280};
const int kWidth = 556, kHeight = 334;

// Where a window of that size is centred on this screen.
POINT CentredPlace(int width, int height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

struct ShownProbe {
    TempDirectory directory{"form-probe"};
    std::string marks = directory / "marks.txt";
    Child child;
    HWND window = nullptr;
    RECT rect = {};

    explicit ShownProbe(const std::string& scenario = "show") {
        MoveMouse(5, 5);  // away from where the window will be
        std::string program = TestProgramDirectory() + "\\form_probe.exe";
        child = StartChild(Quoted(program) + " " + scenario + " " + Quoted(marks));
        window = FindProcessWindow(child.id, "WTWindow", nullptr, 10000);
        if (window)
            GetWindowRect(window, &rect);
        WaitForPixel(At(kButton).x, At(kButton).y, kButtonNormal, 3000);
        WaitForPixel(rect.right - 10, rect.bottom - 10, kBackground, 3000);
        // The transparent label paints last, over the window beneath it.
        WaitUntil([this] { return TextPixels() >= 500; }, 3000);
    }
    // The pixels of the text label's area that are not the window's.
    int TextPixels() const {
        RECT label = {rect.left + kTextLabel.left, rect.top + kTextLabel.top, rect.left + kTextLabel.right,
                      rect.top + kTextLabel.bottom};
        int count = 0;
        for (COLORREF c : CaptureScreen(label).pixels)
            count += c != kBackground;
        return count;
    }
    // A place in the window on the screen.
    POINT At(POINT place) const { return {rect.left + place.x, rect.top + place.y}; }
    ~ShownProbe() {
        WaitChild(child, 0);
        CloseChild(child);
    }
    std::string Marks() const { return ReadWholeFile(marks); }
    RECT WindowRect() const {
        RECT now;
        GetWindowRect(window, &now);
        return now;
    }
    // Returns once the probe has handled all the input so far: a click on
    // its text button, which comes after it, has left its mark, and the
    // marks are then these; false if they are not within three seconds.
    bool SettleInput(const std::string& marksThen) const {
        RECT now = WindowRect();
        MoveMouse(now.left + kTextButton.x, now.top + kTextButton.y);
        PressLeftButton();
        ReleaseLeftButton();
        return WaitUntil([&] { return Marks() == marksThen; }, 3000);
    }
};

bool WaitForMarks(const ShownProbe& probe, const std::string& marks) {
    return WaitUntil([&] { return probe.Marks() == marks; }, 3000);
}

}  // namespace

TEST(FormWindow, IsCentredShapedAndOwnedByNoWindow) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    POINT centred = CentredPlace(kWidth, kHeight);
    EXPECT_EQ(probe.rect.left, centred.x);
    EXPECT_EQ(probe.rect.top, centred.y);
    EXPECT_EQ(probe.rect.right - probe.rect.left, kWidth);
    EXPECT_EQ(probe.rect.bottom - probe.rect.top, kHeight);
    EXPECT_EQ(GetWindow(probe.window, GW_OWNER), nullptr);
    char className[64] = {};
    GetClassNameA(probe.window, className, sizeof className);
    EXPECT_STREQ(className, "WTWindow");

    // The corner triangles of three, two and one pixels are cut away; the
    // next pixel along each row belongs to the window. Mirrored in each
    // corner.
    HRGN outline = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(probe.window, outline), ERROR);
    const int width = kWidth, height = kHeight;
    for (int row = 0; row < 4; row++) {
        int cut = 3 - row;
        for (int x = 0; x <= cut; x++) {
            bool inside = x == cut;
            POINT corners[] = {{x, row}, {width - 1 - x, row}, {x, height - 1 - row}, {width - 1 - x, height - 1 - row}};
            for (POINT p : corners) {
                EXPECT_EQ(PtInRegion(outline, p.x, p.y) != FALSE, inside) << p.x << "," << p.y;
                POINT screen = {probe.rect.left + p.x, probe.rect.top + p.y};
                EXPECT_EQ(ScreenPixel(screen.x, screen.y) == kBackground, inside) << p.x << "," << p.y;
            }
        }
    }
    DeleteObject(outline);

    SaveScreenshot("test_window.png", CaptureScreen(probe.rect));
}

// On the tests' own display (tools/wine-session.sh) the centred window's
// corner is where the product's window has always been.
TEST(FormWindow, IsAt234And217OnA1024By768Screen) {
    if (GetSystemMetrics(SM_CXSCREEN) != 1024 || GetSystemMetrics(SM_CYSCREEN) != 768)
        GTEST_SKIP() << "the screen is not 1024 x 768";
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    EXPECT_EQ(probe.rect.left, 234);
    EXPECT_EQ(probe.rect.top, 217);
}

TEST(PictureButton, ShowsItsPicturesAndClicksOnAReleaseInside) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    POINT button = probe.At(kButton);
    MoveMouse(button.x, button.y);
    EXPECT_TRUE(WaitForPixel(button.x, button.y, kButtonOver, 2000));
    PressLeftButton();
    EXPECT_TRUE(WaitForPixel(button.x, button.y, kButtonPressed, 2000));
    ReleaseLeftButton();
    EXPECT_TRUE(WaitForMarks(probe, "LK"));
    // The pointer is still over it.
    EXPECT_TRUE(WaitForPixel(button.x, button.y, kButtonOver, 2000));
    MoveMouse(button.x + 100, button.y);
    EXPECT_TRUE(WaitForPixel(button.x, button.y, kButtonNormal, 2000));
}

TEST(PictureButton, ClicksOnlyWhenReleasedInside) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    POINT button = probe.At(kButton);
    MoveMouse(button.x, button.y);
    PressLeftButton();
    MoveMouse(button.x + 100, button.y);
    EXPECT_TRUE(WaitForPixel(button.x, button.y, kButtonNormal, 2000));
    ReleaseLeftButton();
    EXPECT_TRUE(probe.SettleInput("LT")) << "marks " << probe.Marks();

    // Off with the button held and back on: pressed again, and the release
    // clicks.
    MoveMouse(button.x, button.y);
    PressLeftButton();
    MoveMouse(button.x + 100, button.y);
    MoveMouse(button.x, button.y);
    EXPECT_TRUE(WaitForPixel(button.x, button.y, kButtonPressed, 2000));
    ReleaseLeftButton();
    EXPECT_TRUE(WaitForMarks(probe, "LTK"));
}

struct DragCase {
    const char* what;
    POINT start;
    bool moves;
};

class Dragging : public testing::TestWithParam<DragCase> {};

TEST_P(Dragging, MovesTheWindowFromALabelOrTheWindowOnly) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    POINT start = probe.At(GetParam().start);
    MoveMouse(start.x, start.y);
    PressLeftButton();
    MoveMouse(start.x + 10, start.y + 5);
    MoveMouse(start.x + 30, start.y + 20);
    ReleaseLeftButton();
    int dx = GetParam().moves ? 30 : 0, dy = GetParam().moves ? 20 : 0;
    // The system's move follows the pointer in the window's own time: the
    // settling click is aimed at the window once it is where the drag
    // leaves it, not where a rectangle read part way had it.
    WaitUntil([&] {
        RECT now = probe.WindowRect();
        return now.left == probe.rect.left + dx && now.top == probe.rect.top + dy;
    }, 3000);
    EXPECT_TRUE(probe.SettleInput("LT")) << "marks " << probe.Marks();
    RECT after = probe.WindowRect();
    EXPECT_EQ(after.left, probe.rect.left + dx);
    EXPECT_EQ(after.top, probe.rect.top + dy);
}

INSTANTIATE_TEST_SUITE_P(FormWindow, Dragging, testing::Values(
    DragCase{"label", kDragLabel, true},
    DragCase{"window", kBackgroundSpot, true},
    DragCase{"button", kButton, false}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.what); });

TEST(TransLabel, ANewTextLeavesNoTraceOfTheOld) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    EXPECT_GT(probe.TextPixels(), 500);  // twenty bold capitals

    POINT button = probe.At(kTextButton);
    MoveMouse(button.x, button.y);
    PressLeftButton();
    ReleaseLeftButton();
    ASSERT_TRUE(WaitForMarks(probe, "LT"));
    EXPECT_TRUE(WaitUntil([&] { return probe.TextPixels() < 40; }, 3000)) << probe.TextPixels() << " pixels";
    EXPECT_GT(probe.TextPixels(), 0);  // the dot
}

TEST(Label, TilesItsPictureFromTheTopLeftCorner) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    POINT tiles = probe.At(kTiles);
    RECT row = {tiles.x, tiles.y, tiles.x + 13, tiles.y + 1};
    ScreenImage image = CaptureScreen(row);
    // Two whole copies of the 5 × 5 tile, the first two columns of a third,
    // then the window.
    const COLORREF expected[] = {kTile[0], kTile[1], kTile[2], kTile[2], kTile[2], kTile[0], kTile[1],
                                 kTile[2], kTile[2], kTile[2], kTile[0], kTile[1], kBackground};
    for (int x = 0; x < 13; x++)
        EXPECT_EQ(image.At(x, 0), expected[x]) << "column " << x;
}

struct CloseCase {
    const char* what;
    std::vector<WORD> keys;
};

class Closing : public testing::TestWithParam<CloseCase> {};

TEST_P(Closing, EndsTheProgramWithZeroAndOneCleanUp) {
    ShownProbe probe;
    ASSERT_TRUE(probe.window);
    // A click on the window first, as a user does before typing.
    POINT spot = probe.At(kBackgroundSpot);
    MoveMouse(spot.x, spot.y);
    PressLeftButton();
    ReleaseLeftButton();
    PressKeys(GetParam().keys);
    EXPECT_EQ(WaitChild(probe.child, 5000), 0u);
    EXPECT_EQ(probe.Marks(), "LMEC");
}

INSTANTIATE_TEST_SUITE_P(FormWindow, Closing, testing::Values(
    CloseCase{"Esc", {VK_ESCAPE}},
    CloseCase{"AltF4", {VK_MENU, VK_F4}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.what); });

// Endings the probe brings about itself, without being shown.
struct EndingCase {
    const char* scenario;
    DWORD exitCode;
    const char* marks;
    const char* box;  // the error box's message, or null for none
};

class Ending : public testing::TestWithParam<EndingCase> {};

TEST_P(Ending, EndsAsTheWindowsStateSays) {
    TempDirectory directory("form-probe");
    std::string marks = directory / "marks.txt";
    ChildOutcome outcome = RunChildAnsweringBoxes(Quoted(TestProgramDirectory() + "\\form_probe.exe") + " " +
                                                  GetParam().scenario + " " + Quoted(marks));
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(ReadWholeFile(marks), GetParam().marks);
    if (GetParam().box) {
        ASSERT_EQ(outcome.boxes.size(), 1u);
        EXPECT_EQ(outcome.boxes[0].caption, "错误");
        EXPECT_EQ(outcome.boxes[0].text, std::string("运行时出错!\r\n\r\n错误信息：") + GetParam().box + "\r\n");
    } else {
        EXPECT_TRUE(outcome.boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(FormWindow, Ending, testing::Values(
    // The loop returns at once; the clean-up runs.
    EndingCase{"destroy-in-created", 0, "LEC", nullptr},
    // Closed by the close request; then a text written to its label is
    // fatal (no clean-up), a width only stored.
    EndingCase{"text-after-close", static_cast<DWORD>(-1), "LME", "指定窗口尚未载入"},
    EndingCase{"width-after-close", 0, "LMEC", nullptr}),
    [](const testing::TestParamInfo<EndingCase>& info) {
        std::string name = info.param.scenario;
        for (char& c : name)
            c = c == '-' ? '_' : c;
        return name;
    });
