// Decoding and drawing of the form's pictures.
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

// A file that states more than 100 % was drawn for that scale; the form's
// pictures, which state less or nothing, for 100 %.
int32_t DrawnForDpi(const PictureFile& file) {
    return file.dpi > kFormDpi ? file.dpi : kFormDpi;
}

}  // namespace

// A picture drawn for another scale than the display's is resampled once,
// so that every paint copies it pixel for pixel. Halftone averages the
// pixels that fall together: words drawn for 200 % stay legible at 125 %.
static void FitToDisplay(Picture* picture) {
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

namespace {

// An outline in the making: rectangles gathered in batches of at most 2000,
// each full batch merged into the region before the next begins.
const DWORD kOutlineBatch = 2000;

struct Outline {
    HRGN region;
    RGNDATA* batch;
    DWORD count;
    uint32_t keyPixel;  // the key as a pixel, 0x00RRGGBB
    int32_t dpi, drawnFor;  // the runs are scaled from drawnFor to dpi
};

void StartOutline(Outline* outline, COLORREF key, int32_t drawnFor) {
    outline->dpi = DisplayDpi();
    outline->drawnFor = drawnFor;
    outline->region = CreateRectRgn(0, 0, 0, 0);
    DWORD dataSize = sizeof(RGNDATAHEADER) + kOutlineBatch * sizeof(RECT);
    outline->batch = static_cast<RGNDATA*>(AllocateBlock(static_cast<int32_t>(dataSize)));
    outline->count = 0;
    outline->keyPixel = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
}

void MergeBatch(Outline* outline) {
    DWORD count = outline->count;
    if (count == 0)
        return;
    RGNDATA* batch = outline->batch;
    RECT* rects = reinterpret_cast<RECT*>(batch->Buffer);
    batch->rdh.dwSize = sizeof(RGNDATAHEADER);
    batch->rdh.iType = RDH_RECTANGLES;
    batch->rdh.nCount = count;
    batch->rdh.nRgnSize = count * sizeof(RECT);
    batch->rdh.rcBound = rects[0];
    for (DWORD i = 1; i < count; i++)
        UnionRect(&batch->rdh.rcBound, &batch->rdh.rcBound, &rects[i]);
    HRGN part = ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + count * sizeof(RECT), batch);
    CombineRgn(outline->region, outline->region, part, RGN_OR);
    DeleteObject(part);
    outline->count = 0;
}

// Every run of pixels unlike the key in row y becomes a rectangle one pixel
// high, or at another scale the rectangle between its scaled edges.
void AddOutlineRow(Outline* outline, const uint32_t* row, int32_t width, int32_t y) {
    RECT* rects = reinterpret_cast<RECT*>(outline->batch->Buffer);
    int32_t x = 0;
    while (x < width) {
        if ((row[x] & 0xFFFFFF) == outline->keyPixel) {
            x++;
            continue;
        }
        int32_t start = x;
        while (x < width && (row[x] & 0xFFFFFF) != outline->keyPixel)
            x++;
        RECT run = {MulDiv(start, outline->dpi, outline->drawnFor), MulDiv(y, outline->dpi, outline->drawnFor),
                    MulDiv(x, outline->dpi, outline->drawnFor), MulDiv(y + 1, outline->dpi, outline->drawnFor)};
        if (IsRectEmpty(&run))
            continue;
        rects[outline->count++] = run;
        if (outline->count == kOutlineBatch)
            MergeBatch(outline);
    }
}

HRGN FinishOutline(Outline* outline) {
    MergeBatch(outline);
    FreeBlock(outline->batch);
    return outline->region;
}

}  // namespace

HRGN MakeOutline(Picture* picture, COLORREF key) {
    FitToDisplay(picture);
    Outline outline;
    StartOutline(&outline, key, DisplayDpi());  // the picture is at the display's scale already
    for (int32_t y = 0; y < picture->height; y++)
        AddOutlineRow(&outline, picture->pixels + static_cast<size_t>(y) * picture->width, picture->width, y);
    return FinishOutline(&outline);
}

HRGN MakeFileOutline(const uint8_t* bytes, const PictureFile& file, COLORREF key) {
    Outline outline;
    StartOutline(&outline, key, DrawnForDpi(file));
    uint32_t* row = static_cast<uint32_t*>(AllocateBlock(static_cast<int32_t>(file.width * sizeof(uint32_t))));
    for (int32_t y = 0; y < file.rows; y++) {
        CopyPictureRow(bytes, file, y, row);
        AddOutlineRow(&outline, row, file.width, y);
    }
    FreeBlock(row);
    return FinishOutline(&outline);
}
