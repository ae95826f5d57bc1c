// Outlines cut from pictures: a picture button's, and a window's shape.
#include "frame/ui/shape_picture.h"
#include "frame/core/frame.h"
#include "frame/ui/display_scale.h"
#include "frame/ui/window_model.h"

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

bool SetShapePicture(uint32_t windowNumber, uint32_t unitNumber, const uint8_t* bytes, int32_t size, uint32_t key) {
    WindowTemplate* window = FindWindowTemplate(windowNumber);
    Unit* unit = window ? FindUnit(window, unitNumber) : nullptr;
    if (!unit || !unit->control || !IsWindow(unit->control))
        FatalError("指定窗口或窗口组件不存在或尚未载入", 0);
    if (size <= 0)
        return false;
    // Read row by row from the file: a bitmap of the whole picture would
    // only be thrown away again.
    PictureFile file;
    if (!ReadPictureFile(bytes, static_cast<uint32_t>(size), &file))
        return false;
    HRGN outline = MakeFileOutline(bytes, file, key);
    // The window owns the region from here on and drops its old one.
    SetWindowRgn(unit->control, outline, TRUE);
    return true;
}
