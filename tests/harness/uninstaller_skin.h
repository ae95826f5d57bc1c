// The uninstaller's window as its form and artwork say it looks: the places
// of its controls and the pictures the build drew for them.
#pragma once

#include "tests/harness/screen.h"

#include <windows.h>

#include <string>

const int kUninstallerWidth = 556;
const int kUninstallerHeight = 334;

// A control's place in the window and its normal picture's file name.
struct SkinPlace {
    int left, top, width, height;
    const char* picture;
    POINT Centre() const { return {left + width / 2, top + height / 2}; }
};

extern const SkinPlace kCloseButton;
extern const SkinPlace kMinimiseButton;
extern const SkinPlace kCancelButton;
extern const SkinPlace kConfirmButton;
extern const SkinPlace kQuestionLabel;  // no picture: text over the background

// A picture of build/win64/uninstaller/artwork, read by the system's own
// BMP loader; an empty image if it cannot be read.
ScreenImage ArtworkPicture(const std::string& name);

// The languages of the artwork: "" for simplified Chinese (the form's own
// pictures), "traditional" and "english" for the other sets, whose files
// are named background_traditional.bmp and so on.
extern const char* const kArtworkLanguages[3];

// The artwork language that the system's default locale shows: traditional
// on Taiwanese and Japanese systems, simplified on Chinese ones, English
// on every other system these tests run on.
const char* SystemArtworkLanguage();

// The window as it looks with nothing hovered or pressed: the background
// with every shown picture button on it (the question is not drawn), in the
// artwork's language (by default the system's).
ScreenImage SkinWithButtons(const char* language = SystemArtworkLanguage());

// Pastes picture onto image with its top-left corner at (left, top).
void Paste(ScreenImage* image, const ScreenImage& picture, int left, int top);

// A part of an image.
ScreenImage Crop(const ScreenImage& image, const RECT& area);

// The window's corners cut away by its outline: in each corner three pixels
// of the corner row, two of the next, one of the third.
bool IsCutCorner(int x, int y);

// How many pixels of the window capture differ from the skin outside the
// question's label and the cut corners; where the first one is in *first.
int SkinDifferences(const ScreenImage& window, const ScreenImage& skin, std::string* first);

// The question's label in the window capture shows text: enough of its
// pixels are not the skin's.
bool QuestionShown(const ScreenImage& window, const ScreenImage& skin);
