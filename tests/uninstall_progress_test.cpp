// The uninstall of a large installation as the user sees it: the progress
// while the files go, as a screen reader reads it too, and Esc pressed
// while the uninstaller lists them.
#include "tests/harness/accessible_reading.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/product_processes.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace {

// Enough files for the deletion to take a few seconds.
const int kFillerFiles = 1000;

// tools/make_uninstaller_artwork.py: the fill and the inside of the bar
// behind it, whose top-left corner is at (80, 197) in the window.
const COLORREF kFill = RGB(145, 190, 52);
const COLORREF kFillTop = RGB(107, 146, 25);
const COLORREF kBarInside = RGB(150, 150, 150);
const POINT kBar = {80, 197};
const int kBarInsideRight = 479;

// How far the fill reaches along the bar's middle row of the window image.
int FillWidth(const ScreenImage& window) {
    int x = kBar.x;
    while (x < window.width && window.At(x, kBar.y + 2) == kFill)
        x++;
    return x - kBar.x;
}

// Between a tenth and nine tenths, the rest of the bar grey.
bool PartlyFilled(const ScreenImage& window) {
    int width = FillWidth(window);
    return width >= 40 && width <= 360 && window.At(kBar.x, kBar.y) == kFillTop &&
           window.At(kBarInsideRight, kBar.y + 2) == kBarInside;
}

// The width that the fill's control has.
LONG FillControlWidth(const RunningUninstaller& uninstaller) {
    RECT fill = uninstaller.ControlRect(UninstallerControl::kProgressFill);
    return fill.right - fill.left;
}

int WhitePixels(const ScreenImage& window, const RECT& area) {
    int white = 0;
    for (int y = area.top; y < area.bottom; y++) {
        for (int x = area.left; x < area.right; x++)
            white += window.At(x, y) == RGB(255, 255, 255);
    }
    return white;
}

class UninstallProgress : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
        ASSERT_EQ(installation.Problem(), "");
    }

    // The installation is gone when the uninstaller has ended, and nothing
    // of it runs on.
    void ExpectRemoved(DWORD uninstallerId) {
        EXPECT_FALSE(installation.DirectoryExists());
        EXPECT_EQ(ChildProcessIds(uninstallerId, "cmd.exe"), std::vector<DWORD>{});
    }

    ProductInstallation installation{"YouGuang Player", {true, false, kFillerFiles}};
};

}  // namespace

TEST_F(UninstallProgress, ShowsTheFillPartWayAndTheCurrentFile) {
    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    RECT window = uninstaller.WindowRect();
    const LONG formWidth = FillControlWidth(uninstaller);
    ASSERT_GT(formWidth, 0);
    uninstaller.Click(UninstallerControl::kConfirm);

    // The fill shows at the form's width from the click on; once a file of
    // data\ is named, the deletion has set it at least once. The screen
    // shows a change some time after the control has it, and each new file
    // name is drawn over a freshly painted background, so a capture can fall
    // before either: the one kept shows the fill at a width that the
    // deletion set, and a file name.
    const RECT fileLabel = {80, 176, 480, 192};
    ScreenImage shown;
    std::string file;
    bool partly = false;
    WaitUntil(
        [&] {
            file = uninstaller.ControlText(UninstallerControl::kProgressText);
            shown = CaptureScreen(window);
            partly = file.compare(0, 5, "data\\") == 0 && FillWidth(shown) != formWidth && PartlyFilled(shown) &&
                     WhitePixels(shown, fileLabel) >= 20;
            return partly || !uninstaller.Running();
        },
        60000);
    SaveScreenshot("uninstall_progress.png", shown);
    // Part way, with the file's path below the install directory in white.
    ASSERT_TRUE(partly) << "the bar and a file name were never seen together part way";
    // 4 pixels per percent.
    EXPECT_EQ(FillWidth(shown) % 4, 0) << FillWidth(shown);

    EXPECT_EQ(uninstaller.WaitForExit(60000), 0u);
    ExpectRemoved(uninstaller.Id());
}

namespace {

// The controls that announced a change of their value, one entry an
// announcement.
std::vector<HWND>* announcers;

void CALLBACK ValueChanged(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        announcers->push_back(control);
}

}  // namespace

// The fill is a progress bar whose value is the percentage, read while the
// files go; it is announced when the percentage changes and no more often,
// though its width is written for every one of the thousand files.
TEST_F(UninstallProgress, ReadsAsAProgressBarWhoseValueIsThePercentage) {
    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    std::vector<HWND> announced;
    announcers = &announced;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         ValueChanged, uninstaller.Id(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    uninstaller.Click(UninstallerControl::kConfirm);
    // Announcements come to this thread as messages; after each look at
    // them the announcing control is read, as a reader reads it.
    std::vector<Reading> readings;
    DWORD start = GetTickCount();
    HANDLE process = uninstaller.Process();
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && GetTickCount() - start < 60000) {
        MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        if (!announced.empty()) {
            Reading reading = ReadAccessible(announced.back());
            if (reading.role != 0)
                readings.push_back(reading);
        }
    }
    UnhookWinEvent(hook);
    EXPECT_EQ(uninstaller.WaitForExit(60000), 0u);

    int last = -1;
    for (const Reading& reading : readings) {
        EXPECT_EQ(reading.role, ROLE_SYSTEM_PROGRESSBAR);
        int percent = PercentOf(reading.value);
        EXPECT_NE(percent, -1) << "value \"" << std::string(reading.value.begin(), reading.value.end()) << "\"";
        EXPECT_GE(percent, last) << "the value went back";
        last = percent;
    }
    EXPECT_FALSE(readings.empty()) << "the progress was never read";
    // A percentage at a time: a thousand writes, at most 101 announcements.
    EXPECT_FALSE(announced.empty());
    EXPECT_LE(announced.size(), 101u);
    ExpectRemoved(uninstaller.Id());
}

// Esc closes the window; the uninstall goes on without it to the end.
TEST_F(UninstallProgress, EscWhileTheFilesAreListedClosesTheWindowAndTheUninstallFinishes) {
    ProductRegistration registration(L"\x67DA\x5149\x89C6\x542C", {}, true);
    RegistryEntries before = registration.Entries();
    UnregisterGate gate;
    std::vector<std::string> environment = installation.Environment();
    environment.push_back(gate.Variable());
    RunningUninstaller uninstaller(installation.Uninstaller(), environment);
    ASSERT_TRUE(uninstaller.Shown());
    uninstaller.Click(UninstallerControl::kConfirm);

    // The progress shows while the first DLL holds the uninstaller inside
    // regsvr32: the key waits in its queue for the first look of the walk.
    ASSERT_TRUE(WaitUntil([&] { return installation.UnregisterRecords().size() >= 2; }, 10000));
    ASSERT_TRUE(uninstaller.ControlVisible(UninstallerControl::kProgressFill));
    uninstaller.PressEsc();
    gate.Open();

    bool windowExists = true, running = true;
    WaitUntil(
        [&] {
            windowExists = uninstaller.WindowExists();
            running = uninstaller.Running();
            return !windowExists || !running;
        },
        60000);
    EXPECT_TRUE(!windowExists && running) << "the window stayed until the uninstaller ended";

    EXPECT_EQ(uninstaller.WaitForExit(60000), 0u);
    for (const SeenMessageBox& box : uninstaller.boxes)
        ADD_FAILURE() << "message box \"" << box.caption << "\": " << box.text;
    EXPECT_EQ(registration.Entries(), Without(Without(before, std::string("HKLM\\") + kProductClassKey),
                                              MachineRunEntry(L"\x67DA\x5149\x89C6\x542C")));
    ExpectRemoved(uninstaller.Id());
}
