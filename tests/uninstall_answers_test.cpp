// The uninstaller's window while it works and when it fails: what other
// programs send it and what a screen reader reads of it is answered all the
// way through, while a slow regsvr32 runs and while thousands of files go;
// and the box of a fatal error keeps the user's clicks from the window
// behind it.
#include "tests/harness/message_probe.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The first DLL's unregistration is held for ten probes, as a slow DLL
// holds it; then 10,000 files go. Every WM_NULL is answered and every
// reading of the progress is read, from the click to the end: the work
// never keeps the window's thread from its messages. How soon they are
// answered is for tools/benchmark.sh, which does the same with 100,000
// files beside a bare window.
TEST(UninstallAnswers, EveryCallIsAnsweredWhileRegsvr32RunsAndWhileTheFilesGo) {
    ProductInstallation installation("柚光 应答", {true, false, 10000});
    ASSERT_EQ(installation.Problem(), "");
    ProbedUninstall probed = RunProbedUninstall(installation);
    ASSERT_EQ(probed.problem, "");
    EXPECT_EQ(probed.exitCode, 0u);
    for (const std::vector<WindowCall>* calls : {&probed.probes, &probed.readings}) {
        for (const WindowCall& call : *calls)
            EXPECT_TRUE(call.answered) << (calls == &probed.probes ? "WM_NULL" : "reading") << " sent "
                                       << call.sentAt - probed.shown << " ms after the window showed";
    }
    int last = -1;
    for (const WindowCall& reading : probed.readings) {
        if (reading.gone)
            continue;
        EXPECT_GE(reading.percent, last) << "the value went back or was unreadable";
        last = std::max(last, reading.percent);
    }
    EXPECT_GE(last, 0) << "the progress was never read";
    EXPECT_FALSE(installation.DirectoryExists());
}

// Wine is told never to load shell32 into a copy of the uninstaller: the
// confirm button's first shell function is a fatal error. Its box is
// task-modal: the window is disabled behind it, a click on the window's
// cancel button goes nowhere (a live window would end the program with 0
// inside the box), and OK ends the program with -1. Input is handled in
// order, so the click on cancel has met the window before OK does.
TEST(FatalErrorBox, TakesTheWindowsClicksNowhere) {
    ProductInstallation installation("柚光 错误", {true, false, 0});
    ASSERT_EQ(installation.Problem(), "");
    UninstallerWithoutShell32 withoutShell32(installation.Uninstaller());
    ASSERT_TRUE(withoutShell32.Made());
    std::set<std::string> files = installation.Files();
    RunningUninstaller uninstaller(withoutShell32.Path(), installation.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    HWND window = FindProcessWindow(uninstaller.Id(), "WTWindow", nullptr, 0);

    uninstaller.Click(UninstallerControl::kConfirm);
    HWND box = FindProcessWindow(uninstaller.Id(), "#32770", nullptr, 10000);
    ASSERT_TRUE(box);
    SeenMessageBox seen = ReadMessageBox(box);
    EXPECT_EQ(seen.caption, "错误");
    EXPECT_NE(seen.text.find("shell32.dll"), std::string::npos) << seen.text;
    EXPECT_FALSE(IsWindowEnabled(window)) << "the window takes input while the box shows";
    RECT boxRect, windowRect = uninstaller.WindowRect(), cancel = uninstaller.ControlRect(UninstallerControl::kCancel);
    GetWindowRect(box, &boxRect);
    POINT onCancel = {windowRect.left + (cancel.left + cancel.right) / 2, windowRect.top + (cancel.top + cancel.bottom) / 2};
    ASSERT_FALSE(PtInRect(&boxRect, onCancel)) << "the box covers the cancel button";
    SaveScreenshot("fatal_error_box.png", CaptureScreen(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN),
                                                             GetSystemMetrics(SM_CYSCREEN)}));

    uninstaller.Click(UninstallerControl::kCancel);
    RECT ok;
    GetWindowRect(GetDlgItem(box, IDOK), &ok);
    MoveMouse((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    PressLeftButton();
    ReleaseLeftButton();

    EXPECT_EQ(uninstaller.WaitForExit(10000), static_cast<DWORD>(-1));
    EXPECT_EQ(installation.Files(), files);
}

}  // namespace
