// Decoding and drawing of the form's pictures.
#include "frame/ui/picture.h"
#include "frame/frame.h"

#include <string.h>

namespace {

uint32_t Read32(const uint8_t* at) {
    uint32_t value;
    memcpy(&value, at, 4);
    return value;
}

uint16_t Read16(const uint8_t* at) {
    uint16_t value;
    memcpy(&value, at, 2);
    return value;
}

const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;
const int32_t kLargestSide = 32767;

}  // namespace

bool DecodePicture(const uint8_t* bytes, uint32_t size, Picture* picture) {
    memset(picture, 0, sizeof *picture);
    if (!bytes || size < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const uint8_t* info = bytes + kFileHeaderSize;
    uint32_t pixelOffset = Read32(bytes + 10);
    int32_t width = static_cast<int32_t>(Read32(info + 4));
    int32_t height = static_cast<int32_t>(Read32(info + 8));
    uint16_t bitCount = Read16(info + 14);
    if (Read32(info) < kInfoHeaderSize || Read16(info + 12) != 1 || Read32(info + 16) != BI_RGB ||
        (bitCount != 24 && bitCount != 32) || width < 1 || width > kLargestSide || height == 0 ||
        height < -kLargestSide || height > kLargestSide)
        return false;
    bool bottomUp = height > 0;
    int32_t rows = bottomUp ? height : -height;
    uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    if (pixelOffset > size || stride * rows > size - pixelOffset)
        return false;

    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = -rows;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return false;
    uint32_t* out = static_cast<uint32_t*>(bits);
    uint32_t step = bitCount / 8;
    for (int32_t y = 0; y < rows; y++) {
        const uint8_t* in = bytes + pixelOffset + stride * static_cast<uint64_t>(bottomUp ? rows - 1 - y : y);
        for (int32_t x = 0; x < width; x++, in += step)
            *out++ = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                     static_cast<uint32_t>(in[2]) << 16;
    }
    picture->bitmap = bitmap;
    picture->pixels = static_cast<const uint32_t*>(bits);
    picture->width = width;
    picture->height = rows;
    return true;
}

void ReleasePicture(Picture* picture) {
    if (picture->bitmap)
        DeleteObject(picture->bitmap);
    memset(picture, 0, sizeof *picture);
}

void DrawPicture(HDC dc, const Picture* picture, int x, int y) {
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

void PaintPictureBackground(HDC dc, const Picture* picture, int32_t mode, const RECT& client,
                            const RECT& paint, COLORREF fill) {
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

HRGN MakeOutline(const Picture* picture, COLORREF key) {
    // Rectangles are merged into the outline in batches of at most 2000.
    const DWORD kBatch = 2000;
    uint32_t keyPixel = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
    HRGN outline = CreateRectRgn(0, 0, 0, 0);
    DWORD dataSize = sizeof(RGNDATAHEADER) + kBatch * sizeof(RECT);
    RGNDATA* batch = static_cast<RGNDATA*>(AllocateBlock(static_cast<int32_t>(dataSize)));
    RECT* rects = reinterpret_cast<RECT*>(batch->Buffer);
    DWORD count = 0;
    auto flush = [&]() {
        if (count == 0)
            return;
        batch->rdh.dwSize = sizeof(RGNDATAHEADER);
        batch->rdh.iType = RDH_RECTANGLES;
        batch->rdh.nCount = count;
        batch->rdh.nRgnSize = count * sizeof(RECT);
        batch->rdh.rcBound = rects[0];
        for (DWORD i = 1; i < count; i++)
            UnionRect(&batch->rdh.rcBound, &batch->rdh.rcBound, &rects[i]);
        HRGN part = ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + count * sizeof(RECT), batch);
        CombineRgn(outline, outline, part, RGN_OR);
        DeleteObject(part);
        count = 0;
    };
    for (int32_t y = 0; y < picture->height; y++) {
        const uint32_t* row = picture->pixels + static_cast<size_t>(y) * picture->width;
        int32_t x = 0;
        while (x < picture->width) {
            if ((row[x] & 0xFFFFFF) == keyPixel) {
                x++;
                continue;
            }
            int32_t start = x;
            while (x < picture->width && (row[x] & 0xFFFFFF) != keyPixel)
                x++;
            rects[count++] = {start, y, x, y + 1};
            if (count == kBatch)
                flush();
        }
    }
    flush();
    FreeBlock(batch);
    return outline;
}
