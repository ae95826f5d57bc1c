#pragma once
#include <stdint.h>

// The window's outline as a whole BMP file (white: window, pure red: cut
// away), stored compressed: ExpandPacked gives its ShapePictureSize bytes.
extern const uint8_t ShapePicturePacked[];
extern const uint32_t ShapePicturePackedSize;
extern const uint32_t ShapePictureSize;
