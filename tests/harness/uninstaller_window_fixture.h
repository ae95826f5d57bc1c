// The uninstaller's window as a user meets it: a copy of the uninstaller in
// a small installation of the product, started by its full path and shown,
// fully painted, on the display. Whatever a test does to the window, the
// installation is left exactly as it was.
#pragma once

#include "tests/harness/child_process.h"
#include "tests/harness/screen.h"
#include "tests/harness/tree_snapshot.h"
#include "tests/harness/polling.h"
#include "tests/harness/uninstaller_skin.h"

#include <gtest/gtest.h>

#include <string>

class UninstallerWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Where the window is on the screen now, and a place in it there.
    RECT WindowRect() const;
    POINT At(POINT place) const;
    ScreenImage CaptureWindow() const;
    bool Running() const;
    // The window's control at that place, null for none.
    HWND ControlAt(const SkinPlace& place) const;

    // Waits up to timeoutMs for the place in the window to show the picture.
    bool WaitForPicture(const SkinPlace& place, const ScreenImage& picture, DWORD timeoutMs = 3000) const;
    // Waits until the window shows its skin and the question's text.
    bool WaitUntilPainted(DWORD timeoutMs) const;
    // Return once the window has handled all the input sent so far: the
    // pointer hovers over the close button until its picture changes, and
    // for SettleInput leaves it again. Only a window in the foreground sees
    // the pointer leave a button for a place outside it.
    void HoverClose() const;
    void SettleInput() const;

    // A press at a place on the screen, a drag by (dx, dy) in two steps and
    // the release there.
    static void Drag(POINT from, int dx, int dy);
    static void Click(POINT at);

    std::string installation;
    TreeSnapshot installed;
    Child child;
    HWND window = nullptr;
    RECT shownRect = {};          // where it first showed
    ScreenImage desktopBehind;    // the screen there before it showed
    ScreenImage skin = SkinWithButtons();
    ScreenImage closePicture = ArtworkPicture("close.bmp");
    ScreenImage closeOverPicture = ArtworkPicture("close_over.bmp");
};
