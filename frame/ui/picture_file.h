// What a BMP file holds: its headers read and checked against the file's
// size, and its pixels copied out. No system call, so that the same code can
// be run on any bytes anywhere.
#pragma once

#include <stdint.h>

struct PictureFile {
    int32_t width;
    int32_t rows;
    bool bottomUp;
    uint32_t bytesPerPixel;  // 3 or 4
    uint32_t pixelOffset;
    uint64_t stride;  // bytes per stored row, a multiple of 4
    int32_t dpi;      // the vertical resolution it states, rounded to dots per inch
};

// Uncompressed 24- and 32-bit files, bottom-up or top-down, whose rows lie
// whole inside the size; false for anything else.
bool ReadPictureFile(const uint8_t* bytes, uint32_t size, PictureFile* file);

// Where row y (0 at the top) of the pixels starts, from the file's first byte.
uint64_t PictureRowOffset(const PictureFile& file, int32_t y);

// The pixels top-down as 0x00RRGGBB, width * rows of them, into out.
void CopyPicturePixels(const uint8_t* bytes, const PictureFile& file, uint32_t* out);
// Row y (0 at the top) alone, width pixels, into out.
void CopyPictureRow(const uint8_t* bytes, const PictureFile& file, int32_t y, uint32_t* out);
