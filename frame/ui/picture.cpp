// Decoding and drawing of the form's pictures; their outlines are cut in
// shape_picture.cpp.
#include "frame/ui/picture.h"
#include "frame/core/frame.h"
#include "frame/ui/display_scale.h"
#include "frame/ui/picture_file.h"

#include <string.h>

namespace {

// A 32-bit top-down bitmap whose pixels stay readable.
HBITMAP NewPictureBitmap(int32_t width, int32_t height, void** bits) {
    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = -height;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

// A file that states more than 100 % was drawn for that scale; the form's
// pictures, which state less or nothing, for 100 %.
int32_t DrawnForDpi(const PictureFile& file) {
    return file.dpi > kFormDpi ? file.dpi : kFormDpi;
}

// A picture drawn for another scale than the display's is resampled once,
// so that every paint copies it pixel for pixel. Halftone averages the
// pixels that fall together: words drawn for 200 % stay legible at 125 %.
void FitToDisplay(Picture* picture) {
    int32_t dpi = DisplayDpi(), drawnFor = picture->dpi;
    if (!picture->bitmap || dpi == drawnFor)
        return;
    picture->dpi = dpi;  // tried once, whatever comes of it
    int32_t width = MulDiv(picture->width, dpi, drawnFor), height = MulDiv(picture->height, dpi, drawnFor);
    void* bits = nullptr;
    HBITMAP fitted = width > 0 && height > 0 ? NewPictureBitmap(width, height, &bits) : nullptr;
    if (!fitted)
        return;  // then drawn as it is: a picture too small beats none
    HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, picture->bitmap), oldTo = SelectObject(to, fitted);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, width, height, from, 0, 0, picture->width, picture->height, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    DeleteObject(picture->bitmap);
    picture->bitmap = fitted;
    picture->pixels = static_cast<const uint32_t*>(bits);
    picture->width = width;
    picture->height = height;
}

bool DecodePicture(const uint8_t* bytes, uint32_t size, Picture* picture) {
    memset(picture, 0, sizeof *picture);
    PictureFile file;
    if (!ReadPictureFile(bytes, size, &file))
        return false;
    void* bits = nullptr;
    HBITMAP bitmap = NewPictureBitmap(file.width, file.rows, &bits);
    if (!bitmap)
        return false;
    CopyPicturePixels(bytes, file, static_cast<uint32_t*>(bits));
    picture->bitmap = bitmap;
    picture->pixels = static_cast<const uint32_t*>(bits);
    picture->width = file.width;
    picture->height = file.rows;
    picture->dpi = DrawnForDpi(file);
    return true;
}

void ReleasePicture(Picture* picture) {
    if (picture->bitmap)
        DeleteObject(picture->bitmap);
    memset(picture, 0, sizeof *picture);
}

void DrawPicture(HDC dc, Picture* picture, int x, int y) {
    FitToDisplay(picture);
    if (!picture->bitmap)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture->bitmap);
    BitBlt(dc, x, y, picture->width, picture->height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

static void StretchPicture(HDC dc, const Picture* picture, const RECT& to) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture->bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0, picture->width,
               picture->height, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// Centred in the client area; a larger picture is scaled down to fit with
// its proportions kept.
static RECT CentredPlace(const Picture* picture, const RECT& client) {
    int64_t clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
    int64_t width = picture->width, height = picture->height;
    if (width > clientWidth || height > clientHeight) {
        if (width * clientHeight > height * clientWidth) {
            height = height * clientWidth / width;
            width = clientWidth;
        } else {
            width = width * clientHeight / height;
            height = clientHeight;
        }
    }
    RECT place;
    place.left = client.left + static_cast<LONG>((clientWidth - width) / 2);
    place.top = client.top + static_cast<LONG>((clientHeight - height) / 2);
    place.right = place.left + static_cast<LONG>(width);
    place.bottom = place.top + static_cast<LONG>(height);
    return place;
}

static void FillOutside(HDC dc, const RECT& paint, const RECT& covered, COLORREF fill) {
    HRGN rest = CreateRectRgnIndirect(&paint);
    HRGN picture = CreateRectRgnIndirect(&covered);
    CombineRgn(rest, rest, picture, RGN_DIFF);
    HBRUSH brush = CreateSolidBrush(fill);
    FillRgn(dc, rest, brush);
    DeleteObject(brush);
    DeleteObject(picture);
    DeleteObject(rest);
}

// Copies at every multiple of the picture's size from the client area's
// top-left corner; only those that meet the area to paint are drawn, all
// from one memory DC (a DC a copy costs more than the copying).
static void TilePicture(HDC dc, const Picture* picture, const RECT& client, const RECT& paint) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture->bitmap);
    int firstColumn = (paint.left - client.left) / picture->width;
    int firstRow = (paint.top - client.top) / picture->height;
    for (int y = client.top + firstRow * picture->height; y < paint.bottom && y < client.bottom; y += picture->height) {
        for (int x = client.left + firstColumn * picture->width; x < paint.right && x < client.right;
             x += picture->width)
            BitBlt(dc, x, y, picture->width, picture->height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
}

void PaintPictureBackground(HDC dc, Picture* picture, int32_t mode, const RECT& client,
                            const RECT& paint, COLORREF fill) {
    FitToDisplay(picture);
    RECT covered = {};
    if (picture->bitmap) {
        if (mode == kPictureTiled) {
            TilePicture(dc, picture, client, paint);
            return;
        }
        if (mode == kPictureStretched) {
            StretchPicture(dc, picture, client);
            return;
        }
        if (mode == kPictureCentred) {
            covered = CentredPlace(picture, client);
            StretchPicture(dc, picture, covered);
        } else {
            covered = {client.left, client.top, client.left + picture->width, client.top + picture->height};
            DrawPicture(dc, picture, covered.left, covered.top);
        }
    }
    FillOutside(dc, paint, covered, fill);
}
