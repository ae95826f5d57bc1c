// From the start of the process to the first paint of its window: the
// uninstaller beside a bare program that shows the same background bitmap
// in a window of the same size and place. The paint is seen on the screen,
// as a user sees it: a pixel of the background, away from every control,
// takes the background's colour. Prints a row of the benchmark table
// (tools/benchmark.sh).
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
    ScreenImage background = ArtworkPicture("background.bmp");
    if (background.width != kUninstallerWidth)
        return Progress("the uninstaller's artwork is missing"), 1;
    // Both windows are centred on the screen.
    int left = (GetSystemMetrics(SM_CXSCREEN) - kUninstallerWidth) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - kUninstallerHeight) / 2;
    Watch watch = {left + kWatched.x, top + kWatched.y, background.At(kWatched.x, kWatched.y)};

    // The uninstaller from a folder that holds no installation: nothing
    // there could be removed.
    std::string folder = MakeTempDirectory("first-paint");
    std::string uninstaller = folder + "\\uninstaller.exe";
    CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), uninstaller.c_str(), FALSE);
    std::string bare = Quoted(TestProgramDirectory() + "\\bare_window.exe") + " " +
                       TestProgramDirectory() + "\\..\\uninstaller\\artwork\\background.bmp";
    MoveMouse(5, 5);

    std::vector<double> ours, plain;
    for (int run = 1; run <= kRuns; run++) {
        ours.push_back(TimeFirstPaint(Quoted(uninstaller), watch));
        plain.push_back(TimeFirstPaint(bare, watch));
        Progress("first paint run %d: uninstaller %.0f ms, bare window %.0f ms", run, ours.back(), plain.back());
    }
    RemoveTree(folder);
    PrintRow("2. Process start to the first paint of the window", Duration(SpreadOf(ours)),
             Duration(SpreadOf(plain)) + " (a 556 x 334 bitmap window)", Ratio(SpreadOf(ours), SpreadOf(plain)),
             "1.1 x");
    return 0;
}
