// The `window` kind's properties that other parts of the frame read. Frame
// code only.
#pragma once

// These numbers index both the stored numeric values and the data blocks of the window's kind
// block, and kWindowPropertyEnd sizes the stored array, so they must keep matching the block's
// layout.
enum WindowProperty {
    kWindowTitle = 8,
    kWindowBorder = 9,
    kWindowBackgroundColour = 10,
    kWindowPicture = 11,
    kWindowPictureMode = 12,
    kWindowSound = 13,
    kWindowSoundPlayCount = 14,
    kWindowControlBox = 15,
    kWindowMaximiseButton = 16,
    kWindowMinimiseButton = 17,
    kWindowStartPosition = 18,
    kWindowMovable = 19,
    kWindowIcon = 20,
    kWindowEnterMovesFocus = 21,
    kWindowEscCloses = 22,
    kWindowF1Help = 23,
    kWindowHelpFile = 24,
    kWindowHelpContext = 25,
    kWindowInTaskbar = 26,
    kWindowDragAnywhere = 27,
    kWindowShape = 28,
    kWindowTopmost = 29,
    kWindowKeepTitleBarActive = 30,
    kWindowClassName = 31,
    kWindowPropertyEnd = 32,
};

// A written position is clamped to this range, so 7 is stored as 3.
enum StartPosition { kStartStored = 0, kStartCentred = 1, kStartMinimised = 2, kStartMaximised = 3 };
