#include "uninstaller/window_handlers.h"
#include "frame/base/packed_data.h"
#include "frame/core/system.h"
#include "uninstaller/artwork.h"
#include "uninstaller/localize.h"
#include "uninstaller/shape_picture.h"
#include "uninstaller/uninstall_window.h"
#include "uninstaller/window_units.h"

// Pure red marks the pixels of the shape picture that are cut away.
const uint32_t kShapeKey = 0x0000FF;

static void WriteShown(uint32_t unit, int32_t property, const char* literal) {
    Text text = LocalizeShownText(literal);
    WriteProperty(kUninstallerWindow, unit, property, text);
    FreeBlock(text);
}

void WriteShownText(uint32_t unit, const char* literal) {
    WriteShown(unit, kTextProperty, literal);
}

void InitUninstallerWindow() {
    // Without a region the window simply keeps its square corners.
    uint8_t* shape = ExpandPacked(ShapePicturePacked, ShapePicturePackedSize, ShapePictureSize);
    SetShapePicture(kUninstallerWindow, kWindowUnit, shape, static_cast<int32_t>(ShapePictureSize), kShapeKey);
    FreeBlock(shape);
    WriteShownText(kWindowUnit, kTitleText);
    WriteShownText(kQuestionLabel, kQuestionText);
    ShowArtwork(ShownArtworkLanguage());
    WriteShown(kCancelButton, kPictureButtonCaption, kCancelName);
    WriteShown(kConfirmButton, kPictureButtonCaption, kConfirmName);
    WriteShown(kMinimiseButton, kPictureButtonCaption, kMinimiseName);
    WriteShown(kCloseButton, kPictureButtonCaption, kCloseName);
}

void MinimiseUninstaller() {
    WriteProperty(kUninstallerWindow, kWindowUnit, kStartPositionProperty, kMinimised);
}

// Once the uninstall has begun it finishes: the window goes at once, and
// the program ends when the work is done (program.cpp).
void CloseUninstaller() {
    if (UninstallBegun())
        UnloadWindow(kUninstallerWindow);
    else
        ExitProgram(0);
}

void CancelUninstall() {
    CloseUninstaller();
}
