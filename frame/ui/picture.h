// Pictures of the form: whole BMP files decoded into bitmaps, drawn as the
// kinds' picture modes ask. Frame code only.
#pragma once

#include "frame/ui/form_numbers.h"
#include "frame/ui/picture_file.h"

#include <windows.h>
#include <stdint.h>

// A decoded picture: a 32-bit top-down bitmap whose pixels (0x00RRGGBB)
// stay readable, drawn for a display scale. It is brought to the display's
// scale on its first use, so that a picture replaced before the window
// first shows (a program's pictures for the scale, over the form's) costs
// no resampling.
struct Picture {
    HBITMAP bitmap;  // null: no picture
    const uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t dpi;  // the scale that the bitmap is drawn for
};

// Uncompressed 24- and 32-bit BMP files, bottom-up or top-down, drawn for
// the scale that their resolution states (100 % when that is 96 dpi or
// less). Anything else, or a file that does not hold what its headers say,
// gives false and no picture.
bool DecodePicture(const uint8_t* bytes, uint32_t size, Picture* picture);
void ReleasePicture(Picture* picture);

// The scale a BMP file was drawn for: the one its resolution states, or
// 100 % when that is 96 dpi or less.
int32_t DrawnForDpi(const PictureFile& file);

// Brings a picture drawn for another scale to the display's, resampled
// once; nothing when it is there already.
void FitToDisplay(Picture* picture);

// Each of the following first brings a picture drawn for another scale to
// the display's, resampled once.
//
// The whole picture with its top-left corner at x, y.
void DrawPicture(HDC dc, Picture* picture, int x, int y);

// Paints `paint` (inside `client`) with the picture by mode, drawing only the
// tiles that meet it, and fills whatever the picture leaves with `fill`.
void PaintPictureBackground(HDC dc, Picture* picture, int32_t mode, const RECT& client,
                            const RECT& paint, COLORREF fill);
