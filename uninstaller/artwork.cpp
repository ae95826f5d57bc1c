/*
 * Builds the uninstaller window's pictures in memory and writes them into the loaded form's
 * properties. ShowArtwork picks the route by display DPI and language. Both routes make a private
 * copy of the form's background, as it is or doubled, and hand it to ShowBackground, which draws
 * the language's patches into it, writes it and frees it. The other pictures are each unpacked,
 * written and freed in turn. A form background that is missing, or a patch that does not fit, ends
 * in FatalError.
 */
#include "uninstaller/artwork.h"
#include "frame/base/packed_data.h"
#include "frame/ui/display_scale.h"
#include "frame/ui/picture_file.h"
#include "frame/ui/window.h"
#include "uninstaller/localize.h"
#include "uninstaller/window_units.h"

#include <string.h>

namespace {

const char* const kDamagedArtwork = "程序内置的图片已损坏，无法显示窗口。";

// The caller owns the returned block and releases it with FreeBlock.
uint8_t* Expand(const PackedPicture& picture) {
    return ExpandPacked(picture.bytes, picture.packedSize, picture.size);
}

// Fills *file as well as judging it. The copying loops step three bytes to a pixel, so any other
// pixel size must be turned away here.
bool IsArtworkFile(const uint8_t* bytes, uint32_t size, PictureFile* file) {
    return ReadPictureFile(bytes, size, file) && file->bottomUp && file->bytesPerPixel == 3;
}

// Draws the patch over the picture, both whole BMP files; false when either
// is not one or the patch does not lie inside the picture.
bool DrawOver(uint8_t* picture, uint32_t size, const PicturePatch& patch) {
    uint8_t* bytes = Expand(patch.picture);
    PictureFile to, from;
    // The order matters: to and from are read only once both files have been accepted. A patch may
    // touch the edge: in a picture 556 wide, one 100 wide fits at left 456 but not at 457.
    bool fits = IsArtworkFile(picture, size, &to) && IsArtworkFile(bytes, patch.picture.size, &from) &&
                patch.left >= 0 && patch.top >= 0 && patch.left + from.width <= to.width &&
                patch.top + from.rows <= to.rows;
    // With fits false no row is copied, so a refused patch leaves the picture as it was. Each
    // file's row offset is worked out separately because their widths differ, and the row padding
    // is not copied.
    for (int32_t y = 0; fits && y < from.rows; y++)
        memcpy(picture + PictureRowOffset(to, patch.top + y) + patch.left * 3, bytes + PictureRowOffset(from, y),
               static_cast<size_t>(from.width) * 3);
    FreeBlock(bytes);
    return fits;
}

void ShowPicture(uint32_t unit, int32_t property, const PackedPicture& picture) {
    uint8_t* bytes = Expand(picture);
    WritePictureProperty(kUninstallerWindow, unit, property, bytes, picture.size);
    FreeBlock(bytes);
}

// The form's background, which every other background is drawn over; a
// copy of its bytes in *size new bytes.
uint8_t* FormBackground(uint32_t* size) {
    const uint8_t* form = FormPicture(kUninstallerWindow, kWindowUnit, kWindowBackgroundPicture, size);
    if (!form)
        FatalError(kDamagedArtwork, 0);
    // The patches are drawn in place, so they need a writable copy; ShowBackground frees it.
    uint8_t* copy = static_cast<uint8_t*>(AllocateBlock(static_cast<int32_t>(*size)));
    memcpy(copy, form, *size);
    return copy;
}

void DrawPatches(uint8_t* background, uint32_t size, const ArtworkSet& set) {
    // Patches go on in array order, so where two overlap the later one shows.
    for (int32_t i = 0; i < set.patchCount; i++) {
        if (!DrawOver(background, size, set.backgroundPatches[i]))
            FatalError(kDamagedArtwork, 0);
    }
}

// Takes over the background block: the caller must not use or free it afterwards. The patches have
// to be in before the property is written.
void ShowBackground(uint8_t* background, uint32_t size, const ArtworkSet& set) {
    DrawPatches(background, size, set);
    WritePictureProperty(kUninstallerWindow, kWindowUnit, kWindowBackgroundPicture, background, size);
    FreeBlock(background);
    ShowPicture(kCancelButton, kPictureButtonNormalPicture, set.cancel);
    ShowPicture(kConfirmButton, kPictureButtonNormalPicture, set.confirm);
}

void ShowSmallArtwork(const ArtworkSet& set) {
    uint32_t size = 0;
    uint8_t* background = FormBackground(&size);
    ShowBackground(background, size, set);
}

// 200 % states 192 dpi: 7559 pixels per metre.
const LONG kLargePerMetre = (2 * kFormDpi * 10000 + 127) / 254;

// The form's background with each pixel doubled, as a new BMP file of
// *size bytes that states 200 %: the backdrop has no detail to gain, and
// the words are patched over it.
uint8_t* DoubledBackground(uint32_t* size) {
    uint32_t formSize = 0;
    const uint8_t* form = FormPicture(kUninstallerWindow, kWindowUnit, kWindowBackgroundPicture, &formSize);
    PictureFile from;
    if (!form || !IsArtworkFile(form, formSize, &from))
        FatalError(kDamagedArtwork, 0);
    int32_t width = from.width * 2, rows = from.rows * 2;
    // BMP rows are padded to a multiple of four bytes: a form 5 pixels wide gives 10 pixels, 30
    // bytes, and a stride of 32.
    uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    uint32_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    *size = headers + stride * static_cast<uint32_t>(rows);
    uint8_t* bytes = static_cast<uint8_t*>(AllocateBlock(static_cast<int32_t>(*size)));
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = *size;
    file.bfOffBits = headers;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = rows;  // bottom-up, as the patches expect
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = *size - headers;
    info.biXPelsPerMeter = info.biYPelsPerMeter = kLargePerMetre;
    // Copied bytewise because the info header starts at offset 14, which is not aligned for its
    // 32-bit fields.
    memcpy(bytes, &file, sizeof file);
    memcpy(bytes + sizeof file, &info, sizeof info);
    PictureFile to;
    // Reads back the headers just written to fill in to, which PictureRowOffset needs below, so it
    // must follow both copies.
    IsArtworkFile(bytes, *size, &to);
    // Source pixel (3, 5) becomes columns 6 and 7 of rows 10 and 11. The second row of each pair
    // is copied whole from the first, padding included.
    for (int32_t y = 0; y < from.rows; y++) {
        const uint8_t* in = form + PictureRowOffset(from, y);
        uint8_t* out = bytes + PictureRowOffset(to, 2 * y);
        for (int32_t x = 0; x < from.width; x++, in += 3, out += 6) {
            memcpy(out, in, 3);
            memcpy(out + 3, in, 3);
        }
        // By now out stands just past the last pixel, at the row's padding of zero or two bytes.
        memset(out, 0, stride - static_cast<uint32_t>(width) * 3);
        memcpy(bytes + PictureRowOffset(to, 2 * y + 1), bytes + PictureRowOffset(to, 2 * y), stride);
    }
    return bytes;
}

void ShowLargeArtwork(const LargeArtwork& large, ArtworkLanguage language) {
    uint32_t size = 0;
    uint8_t* background = DoubledBackground(&size);
    // Indexed by the enum's value, so the sets in languages must stand in the order of
    // ArtworkLanguage.
    ShowBackground(background, size, large.languages[language]);
    ShowPicture(kCloseButton, kPictureButtonNormalPicture, large.close);
    ShowPicture(kCloseButton, kPictureButtonMouseOverPicture, large.closeOver);
    ShowPicture(kMinimiseButton, kPictureButtonNormalPicture, large.minimise);
    ShowPicture(kProgressBackground, kLabelPicture, large.progressBackground);
    ShowPicture(kProgressFill, kLabelPicture, large.progressFill);
}

}  // namespace

ArtworkLanguage ShownArtworkLanguage() {
    switch (ShownTextForm()) {
    case kChineseAsWritten:
        return kSimplifiedArtwork;
    case kTraditionalChinese:
    case kJapanese:
        return kTraditionalArtwork;
    case kEnglish:
        break;
    }
    // Reached for English and for any text form the switch does not name.
    return kEnglishArtwork;
}

void ShowArtwork(ArtworkLanguage language) {
    // Any scale above the form's takes the large pictures, so 120 dpi does too. At the form's own
    // scale simplified Chinese matches no branch, and the form's pictures stay untouched.
    if (DisplayDpi() > kFormDpi)
        ShowLargeArtwork(LargeArtworkPictures, language);
    else if (language == kTraditionalArtwork)
        ShowSmallArtwork(TraditionalArtwork);
    else if (language == kEnglishArtwork)
        ShowSmallArtwork(EnglishArtwork);
}
