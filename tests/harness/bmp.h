// Pictures made on the spot by tests and probe programs.
#pragma once

#include <windows.h>
#include <string.h>

#include <string>

// A 24-bit bottom-up BMP file whose pixel (x, y) is colour(x, y).
template <typename Colour>
std::string Bmp(int width, int height, Colour colour) {
    int stride = (width * 3 + 3) & ~3;
    std::string bytes(54 + static_cast<size_t>(stride) * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    bytes[10] = 54;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    memcpy(&bytes[14], &info, sizeof info);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            COLORREF c = colour(x, y);
            char* pixel = &bytes[54 + static_cast<size_t>(stride) * (height - 1 - y) + x * 3];
            pixel[0] = static_cast<char>(GetBValue(c));
            pixel[1] = static_cast<char>(GetGValue(c));
            pixel[2] = static_cast<char>(GetRValue(c));
        }
    }
    return bytes;
}
