// Reading BMP files.
#include "frame/ui/picture_file.h"

#include <string.h>

namespace {

// Copied bytewise because header fields need not be aligned: the pixel offset sits at byte 10.
uint32_t Read32(const uint8_t* at) {
    uint32_t value;
    memcpy(&value, at, 4);
    return value;
}

uint16_t Read16(const uint8_t* at) {
    uint16_t value;
    memcpy(&value, at, 2);
    return value;
}

const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;
const uint32_t kUncompressed = 0;
// Also keeps negating a top-down height from overflowing.
const int32_t kLargestSide = 32767;

}  // namespace

bool ReadPictureFile(const uint8_t* bytes, uint32_t size, PictureFile* file) {
    memset(file, 0, sizeof *file);
    // The size test comes first, so both headers can be read in full below.
    if (!bytes || size < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const uint8_t* info = bytes + kFileHeaderSize;
    uint32_t pixelOffset = Read32(bytes + 10);
    int32_t width = static_cast<int32_t>(Read32(info + 4));
    int32_t height = static_cast<int32_t>(Read32(info + 8));
    uint16_t bitCount = Read16(info + 14);
    if (Read32(info) < kInfoHeaderSize || Read16(info + 12) != 1 || Read32(info + 16) != kUncompressed ||
        (bitCount != 24 && bitCount != 32) || width < 1 || width > kLargestSide || height == 0 ||
        height < -kLargestSide || height > kLargestSide)
        return false;
    int32_t rows = height > 0 ? height : -height;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, so (120 + 31) / 32 = 4 words,
    // 16 bytes.
    uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    // The offset is tested first, since size - pixelOffset would wrap if it were larger.
    if (pixelOffset > size || stride * rows > size - pixelOffset)
        return false;
    file->width = width;
    file->rows = rows;
    file->bottomUp = height > 0;
    file->bytesPerPixel = bitCount / 8;
    file->pixelOffset = pixelOffset;
    file->stride = stride;
    // Pixels per metre; a negative resolution states none.
    int32_t perMetre = static_cast<int32_t>(Read32(info + 28));
    // Rounded to nearest: 3780 per metre gives 965120 / 10000 = 96. The upper limit keeps the
    // product within 32 bits; 0 means no usable resolution.
    file->dpi = perMetre > 0 && perMetre < 1000000 ? (perMetre * 254 + 5000) / 10000 : 0;
    return true;
}

uint64_t PictureRowOffset(const PictureFile& file, int32_t y) {
    // In a bottom-up file of 10 rows, row 0 is stored as row 9.
    int32_t stored = file.bottomUp ? file.rows - 1 - y : y;
    return file.pixelOffset + file.stride * static_cast<uint64_t>(stored);
}

// Does no bounds checks: file must come from a successful ReadPictureFile on these same bytes. A
// fourth byte per pixel is skipped, leaving the top byte 0.
void CopyPictureRow(const uint8_t* bytes, const PictureFile& file, int32_t y, uint32_t* out) {
    const uint8_t* in = bytes + PictureRowOffset(file, y);
    for (int32_t x = 0; x < file.width; x++, in += file.bytesPerPixel)
        *out++ = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16;
}

void CopyPicturePixels(const uint8_t* bytes, const PictureFile& file, uint32_t* out) {
    for (int32_t y = 0; y < file.rows; y++, out += file.width)
        CopyPictureRow(bytes, file, y, out);
}
