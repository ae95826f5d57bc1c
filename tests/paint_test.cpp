// Painting: tiled pictures copy their pixels exactly, and a shown control
// that changes size is painted at once, without a message being dispatched.
#include "frame/ui/picture.h"
#include "tests/form_test_support.h"
#include "tests/harness/bmp.h"
#include "tests/harness/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A picture whose every pixel differs from its neighbours.
COLORREF PatternPixel(int x, int y) {
    return RGB(40 * x + 10, 50 * y + 20, 7 * (x + y));
}

const COLORREF kUnpainted = RGB(1, 2, 3);

struct Surface {
    HDC dc;
    HBITMAP bitmap;
    uint32_t* pixels;
    int width, height;
    Surface(int w, int h) : width(w), height(h) {
        BITMAPINFO info = TopDownBitmapInfo(w, h);
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels = static_cast<uint32_t*>(bits);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        for (int i = 0; i < w * h; i++)
            pixels[i] = GetRValue(kUnpainted) << 16 | GetGValue(kUnpainted) << 8 | GetBValue(kUnpainted);
    }
    ~Surface() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    COLORREF At(int x, int y) const {
        uint32_t p = pixels[y * width + x];
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }
};

struct TileCase {
    SIZE picture;
    RECT client;
    RECT paint;
};

void PrintTo(const TileCase& c, std::ostream* out) {
    *out << c.picture.cx << "x" << c.picture.cy << " tiles, paint " << c.paint.left << "," << c.paint.top << "-"
         << c.paint.right << "," << c.paint.bottom;
}

class TiledPicture : public testing::TestWithParam<TileCase> {};

// Inside the area to paint every pixel is the picture's pixel at the same
// place modulo its size; outside it whole tiles that meet the area may have
// been drawn (a window's DC clips them), but no other pixel.
TEST_P(TiledPicture, CopiesEveryTilePixelExactly) {
    const TileCase& c = GetParam();
    std::string bytes = Bmp(c.picture.cx, c.picture.cy, PatternPixel);
    Picture picture;
    ASSERT_TRUE(DecodePicture(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                              &picture));
    Surface surface(c.client.right + 8, c.client.bottom + 8);
    PaintPictureBackground(surface.dc, &picture, kPictureTiled, c.client, c.paint, RGB(0, 0, 0));
    GdiFlush();
    for (int y = 0; y < surface.height; y++) {
        for (int x = 0; x < surface.width; x++) {
            POINT point = {x, y};
            int column = x - c.client.left, row = y - c.client.top;
            COLORREF seen = surface.At(x, y);
            if (column < 0 || row < 0) {
                ASSERT_EQ(seen, kUnpainted) << "at " << x << "," << y;
                continue;
            }
            COLORREF tile = PatternPixel(column % c.picture.cx, row % c.picture.cy);
            if (PtInRect(&c.paint, point) && PtInRect(&c.client, point))
                ASSERT_EQ(seen, tile) << "at " << x << "," << y;
            else
                ASSERT_TRUE(seen == tile || seen == kUnpainted) << "at " << x << "," << y;
        }
    }
    ReleasePicture(&picture);
}

INSTANTIATE_TEST_SUITE_P(Paint, TiledPicture, testing::Values(
    TileCase{{4, 4}, {0, 0, 556, 334}, {0, 0, 556, 334}},      // a window's backdrop
    TileCase{{4, 4}, {0, 0, 556, 334}, {37, 101, 250, 203}},  // part of it
    TileCase{{5, 5}, {0, 0, 400, 5}, {0, 0, 400, 5}},          // a progress fill
    TileCase{{5, 5}, {0, 0, 12, 5}, {0, 0, 12, 5}},            // two tiles and two columns
    TileCase{{3, 7}, {2, 3, 40, 30}, {9, 11, 33, 29}}));       // offset client, odd sizes

// The tests' form shown on the screen, every pending paint done.
class ShownFormWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadWindowTemplates(&ProgramForm));
        window_ = FindWindowTemplate(kTestWindow);
        ASSERT_TRUE(CreateFormWindow(kTestWindow));
        HWND hwnd = window_->loaded[0].control;
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    void TearDown() override {
        if (window_->loaded)
            DestroyWindow(window_->loaded[0].control);
        ReleaseWindowTemplates();
    }
    HWND Window() { return window_->loaded[0].control; }
    HWND Control(uint32_t unit) { return FindUnit(window_, unit)->control; }
    // A pixel of the window's client area as last painted.
    COLORREF Painted(int x, int y) {
        HDC dc = GetDC(Window());
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(Window(), dc);
        return colour;
    }
    bool PaintPending() {
        return GetUpdateRect(Window(), nullptr, FALSE) || GetUpdateRect(Control(kTileLabelUnit), nullptr, FALSE);
    }
    WindowTemplate* window_ = nullptr;
};

// The tile label at 20,200 shows the 5 × 5 tile: columns 0 and 1 in their
// own colours, columns 2 to 4 in the third.
const COLORREF kTileColumns[] = {RGB(255, 128, 0), RGB(0, 255, 255), RGB(128, 0, 255), RGB(128, 0, 255),
                                 RGB(128, 0, 255)};
const COLORREF kWindowBackground = RGB(32, 64, 128);
const POINT kTileLabel = {20, 200};

TEST_F(ShownFormWindow, AGrowingLabelIsPaintedAtOnce) {
    ASSERT_FALSE(PaintPending());
    WriteProperty(kTestWindow, kTileLabelUnit, kPropertyWidth, 33);
    EXPECT_FALSE(PaintPending());
    for (int x = 0; x < 33; x++)
        EXPECT_EQ(Painted(kTileLabel.x + x, kTileLabel.y + 2), kTileColumns[x % 5]) << "column " << x;
}

TEST_F(ShownFormWindow, AShrinkingLabelUncoversWhatLiesBehindAtOnce) {
    WriteProperty(kTestWindow, kTileLabelUnit, kPropertyWidth, 3);
    EXPECT_FALSE(PaintPending());
    for (int x = 0; x < 12; x++)
        EXPECT_EQ(Painted(kTileLabel.x + x, kTileLabel.y + 2), x < 3 ? kTileColumns[x] : kWindowBackground)
            << "column " << x;
}

}  // namespace
