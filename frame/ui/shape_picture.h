// Outlines cut from pictures, as regions: a picture button's, and a
// window's shape. Frame code only.
#pragma once

#include "frame/ui/picture.h"

// The region of every pixel whose colour differs from the key (0x00BBGGRR),
// in the picture's coordinates; empty when every pixel is the key.
HRGN MakeOutline(Picture* picture, COLORREF key);
// The same, read straight from a BMP file's rows and scaled to the display
// as DecodePicture scales: for a picture that is wanted only for its
// outline.
HRGN MakeFileOutline(const uint8_t* bytes, const PictureFile& file, COLORREF key);
