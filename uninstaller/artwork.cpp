#include "uninstaller/artwork.h"
#include "frame/base/packed_data.h"
#include "frame/ui/picture_file.h"
#include "frame/ui/window.h"
#include "uninstaller/localize.h"
#include "uninstaller/window_units.h"

#include <string.h>

namespace {

const char* const kDamagedArtwork = "程序内置的图片已损坏，无法显示窗口。";

uint8_t* Expand(const PackedPicture& picture) {
    return ExpandPacked(picture.bytes, picture.packedSize, picture.size);
}

bool IsArtworkFile(const uint8_t* bytes, uint32_t size, PictureFile* file) {
    return ReadPictureFile(bytes, size, file) && file->bottomUp && file->bytesPerPixel == 3;
}

// Draws the patch over the picture, both whole BMP files; false when either
// is not one or the patch does not lie inside the picture.
bool DrawOver(uint8_t* picture, uint32_t size, const PicturePatch& patch) {
    uint8_t* bytes = Expand(patch.picture);
    PictureFile to, from;
    bool fits = IsArtworkFile(picture, size, &to) && IsArtworkFile(bytes, patch.picture.size, &from) &&
                patch.left >= 0 && patch.top >= 0 && patch.left + from.width <= to.width &&
                patch.top + from.rows <= to.rows;
    for (int32_t y = 0; fits && y < from.rows; y++)
        memcpy(picture + PictureRowOffset(to, patch.top + y) + patch.left * 3, bytes + PictureRowOffset(from, y),
               static_cast<size_t>(from.width) * 3);
    FreeBlock(bytes);
    return fits;
}

void ShowButtonPicture(uint32_t button, const PackedPicture& picture) {
    uint8_t* bytes = Expand(picture);
    WritePictureProperty(kUninstallerWindow, button, kPictureButtonNormalPicture, bytes, picture.size);
    FreeBlock(bytes);
}

}  // namespace

const ArtworkSet* ShownArtworkSet() {
    switch (ShownTextForm()) {
    case kChineseAsWritten:
        return nullptr;
    case kTraditionalChinese:
    case kJapanese:
        return &TraditionalArtwork;
    case kEnglish:
        break;
    }
    return &EnglishArtwork;
}

void ShowArtworkSet(const ArtworkSet* set) {
    if (!set)
        return;
    uint32_t size = 0;
    const uint8_t* formBackground = FormPicture(kUninstallerWindow, kWindowUnit, kWindowBackgroundPicture, &size);
    if (!formBackground)
        FatalError(kDamagedArtwork, 0);
    uint8_t* background = static_cast<uint8_t*>(AllocateBlock(static_cast<int32_t>(size)));
    memcpy(background, formBackground, size);
    for (int32_t i = 0; i < set->patchCount; i++) {
        if (!DrawOver(background, size, set->backgroundPatches[i]))
            FatalError(kDamagedArtwork, 0);
    }
    WritePictureProperty(kUninstallerWindow, kWindowUnit, kWindowBackgroundPicture, background, size);
    FreeBlock(background);
    ShowButtonPicture(kCancelButton, set->cancel);
    ShowButtonPicture(kConfirmButton, set->confirm);
}
