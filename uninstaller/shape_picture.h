#pragma once
#include <stdint.h>

// The window's outline as a whole BMP file (white: window, pure red: cut away).
extern const uint8_t ShapePicture[];
extern const int32_t ShapePictureSize;
