#include "uninstaller/artwork.h"
#include "frame/core/packed_data.h"
#include "frame/ui/window.h"
#include "uninstaller/localize.h"
#include "uninstaller/window_units.h"

#include <string.h>

namespace {

const char* const kDamagedArtwork = "程序内置的图片已损坏，无法显示窗口。";

uint8_t* Expand(const PackedPicture& picture) {
    return ExpandPacked(picture.bytes, picture.packedSize, picture.size);
}

// What the drawing needs of a 24-bit BMP file: where its rows are.
struct BmpRows {
    uint8_t* pixels;
    int32_t width;
    int32_t height;  // bottom-up, as the artwork tool writes them
    int32_t stride;
};

bool ReadRows(uint8_t* bytes, uint32_t size, BmpRows* rows) {
    if (size < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    int32_t offset, width, height;
    uint16_t bits;
    memcpy(&offset, bytes + 10, 4);
    memcpy(&width, bytes + 18, 4);
    memcpy(&height, bytes + 22, 4);
    memcpy(&bits, bytes + 28, 2);
    if (bits != 24 || width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || offset < 54)
        return false;
    int32_t stride = (width * 3 + 3) & ~3;
    if (static_cast<int64_t>(offset) + static_cast<int64_t>(stride) * height > size)
        return false;
    *rows = {bytes + offset, width, height, stride};
    return true;
}

// Draws the patch over the picture, both whole BMP files; false when either
// is not one or the patch does not lie inside the picture.
bool DrawOver(uint8_t* picture, uint32_t size, const PicturePatch& patch) {
    uint8_t* bytes = Expand(patch.picture);
    BmpRows to, from;
    bool fits = ReadRows(picture, size, &to) && ReadRows(bytes, patch.picture.size, &from) &&
                patch.left >= 0 && patch.top >= 0 && patch.left + from.width <= to.width &&
                patch.top + from.height <= to.height;
    for (int32_t y = 0; fits && y < from.height; y++) {
        uint8_t* row = to.pixels + (to.height - 1 - patch.top - y) * to.stride + patch.left * 3;
        memcpy(row, from.pixels + (from.height - 1 - y) * from.stride, static_cast<size_t>(from.width) * 3);
    }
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
