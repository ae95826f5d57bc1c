// From the start of the process to the first paint of its window: the
// uninstaller beside a bare program that shows the same background bitmap
// in a window of the same size and place. The paint is seen on the screen,
// as a user sees it: a pixel of the background, away from every control,
// takes the background's colour. At 100 % the bitmap is the 556 x 334
// background, at 200 % (a session at 192 dpi) the 1112 x 668 one drawn for
// that scale. Prints a row of the benchmark table (tools/benchmark.sh).
#include "tests/benchmarks/figures.h"
#include "tests/harness/child_process.h"
#include "tests/harness/polling.h"
#include "tests/harness/screen.h"
#include "tests/harness/test_files.h"
#include "tests/harness/uninstaller_skin.h"

namespace {

const int kRuns = 30;
// In the window: below the title, above the question, left of nothing.
const POINT kWatched = {278, 100};

struct Watch {
    int x, y;
    COLORREF colour;
};

double TimeFirstPaint(const std::string& commandLine, const Watch& watch) {
    // The last run's window is gone from the screen.
    WaitUntil([&] { return ScreenPixel(watch.x, watch.y) != watch.colour; }, 5000);
    LARGE_INTEGER start = Now();
    Child child = StartChild(commandLine);
    double elapsed = -1;
    while (child.process && WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT) {
        if (ScreenPixel(watch.x, watch.y) == watch.colour) {
            elapsed = Milliseconds(start, Now());
            break;
        }
        if (Milliseconds(start, Now()) > 10000)
            break;
        Sleep(1);
    }
    if (elapsed < 0)
        Progress("  no paint seen of %s", commandLine.c_str());
    TerminateProcess(child.process, 0);
    WaitChild(child, 5000);
    CloseChild(child);
    return elapsed;
}

}  // namespace

int main() {
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    int scale = GetDeviceCaps(screen, LOGPIXELSY) / 96;
    ReleaseDC(nullptr, screen);
    if (scale != 1 && scale != 2)
        return Progress("measured at 96 or 192 dpi only"), 1;
    std::string picture = scale == 1 ? "background.bmp" : "background_200.bmp";
    ScreenImage background = ArtworkPicture(picture);
    if (background.width != kUninstallerWidth * scale)
        return Progress("the uninstaller's artwork is missing"), 1;
    // Both windows are centred on the screen.
    int left = (GetSystemMetrics(SM_CXSCREEN) - background.width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - background.height) / 2;
    Watch watch = {left + kWatched.x * scale, top + kWatched.y * scale,
                   background.At(kWatched.x * scale, kWatched.y * scale)};

    // The uninstaller from a folder that holds no installation: nothing
    // there could be removed.
    std::string folder = MakeTempDirectory("first-paint");
    std::string uninstaller = folder + "\\uninstaller.exe";
    CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), uninstaller.c_str(), FALSE);
    std::string bare = Quoted(TestProgramDirectory() + "\\bare_window.exe") + " " +
                       TestProgramDirectory() + "\\..\\uninstaller\\artwork\\" + picture;
    MoveMouse(5, 5);

    std::vector<double> ours, plain;
    for (int run = 1; run <= kRuns; run++) {
        ours.push_back(TimeFirstPaint(Quoted(uninstaller), watch));
        plain.push_back(TimeFirstPaint(bare, watch));
        Progress("first paint run %d: uninstaller %.0f ms, bare window %.0f ms", run, ours.back(), plain.back());
    }
    RemoveTree(folder);
    if (scale == 1)
        PrintRow("2. Process start to the first paint of the window", Duration(SpreadOf(ours)),
                 Duration(SpreadOf(plain)) + " (a 556 x 334 bitmap window)", Ratio(SpreadOf(ours), SpreadOf(plain)),
                 "1.1 x");
    else
        PrintRow("2b. The same at 200 % (192 dpi)", Duration(SpreadOf(ours)),
                 Duration(SpreadOf(plain)) + " (a 1112 x 668 bitmap window)", Ratio(SpreadOf(ours), SpreadOf(plain)),
                 "1.15 x");
    return 0;
}
