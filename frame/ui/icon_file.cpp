// Reading the form's icon files.
#include "frame/ui/icon_file.h"

// The image of an icon file that best fits size × size.
static HICON IconFromFile(ByteReader file, int size) {
    uint8_t* bytes = const_cast<uint8_t*>(file.at);
    uint32_t fileSize = BytesLeft(&file);
    if (fileSize < 6 || bytes[2] != 1 || bytes[3] != 0)
        return nullptr;
    uint32_t count = bytes[4] | bytes[5] << 8;
    int32_t chosen = -1;
    for (uint32_t i = 0; i < count && 6 + 16 * (i + 1) <= fileSize; i++) {
        const uint8_t* entry = bytes + 6 + 16 * i;
        // A width byte of 0 stands for 256, which one byte cannot hold.
        int width = entry[0] ? entry[0] : 256;
        // The first entry stands until one has exactly the wanted width, and a later exact match
        // replaces an earlier one: for size 32, widths 16, 48, 32 choose the third; for size 24
        // they choose the first.
        if (chosen < 0 || width == size)
            chosen = static_cast<int32_t>(i);
    }
    if (chosen < 0)
        return nullptr;
    const uint8_t* entry = bytes + 6 + 16 * chosen;
    uint32_t imageSize, imageOffset;
    memcpy(&imageSize, entry + 8, 4);
    memcpy(&imageOffset, entry + 12, 4);
    // The offset is tested first, so the subtraction cannot go below zero; adding offset and size
    // instead could wrap in 32 bits.
    if (imageOffset > fileSize || imageSize > fileSize - imageOffset)
        return nullptr;
    return CreateIconFromResourceEx(bytes + imageOffset, imageSize, TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
}

HICON LoadWindowIcon(ByteReader file, int metricX, int metricY) {
    int width = GetSystemMetrics(metricX);
    if (BytesLeft(&file) > 0)
        return IconFromFile(file, width);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, width,
                                         GetSystemMetrics(metricY), LR_DEFAULTCOLOR));
}
