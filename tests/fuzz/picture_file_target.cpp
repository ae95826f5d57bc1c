// The BMP reading behind every picture of a form and the shape picture: a
// file it takes has its rows inside it, and every pixel copied out is the
// colour stored at its place.
#include "frame/ui/picture_file.h"
#include "target_support.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFF)
        return 0;
    PictureFile file;
    if (!ReadPictureFile(data, static_cast<uint32_t>(size), &file))
        return 0;
    int32_t width, height;
    memcpy(&width, data + 18, 4);
    memcpy(&height, data + 22, 4);
    CHECK(file.width == width && file.rows == (height < 0 ? -height : height) && file.bottomUp == (height > 0));
    CHECK(file.width >= 1 && file.width <= 32767 && file.rows >= 1 && file.rows <= 32767);
    CHECK(file.bytesPerPixel == 3 || file.bytesPerPixel == 4);
    CHECK(file.stride % 4 == 0 && file.stride >= static_cast<uint64_t>(file.width) * file.bytesPerPixel);
    CHECK(file.pixelOffset + file.stride * file.rows <= size);

    std::vector<uint32_t> pixels(static_cast<size_t>(file.width) * file.rows);
    CopyPicturePixels(data, file, pixels.data());
    for (int32_t y = 0; y < file.rows; y++) {
        int32_t stored = file.bottomUp ? file.rows - 1 - y : y;
        for (int32_t x = 0; x < file.width; x++) {
            const uint8_t* at = data + file.pixelOffset + file.stride * stored + file.bytesPerPixel * x;
            uint32_t pixel = pixels[static_cast<size_t>(y) * file.width + x];
            CHECK(pixel == (static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[1]) << 8 | at[0]));
        }
    }
    return 0;
}
