// What a user sees and does: screen pixels, screenshots and real input.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A 32-bit top-down bitmap of that size, one DWORD (0x00RRGGBB) a pixel,
// row by row from the top.
inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

// The screen's pixel as 0x00BBGGRR.
COLORREF ScreenPixel(int x, int y);

// A rectangle of the screen, row by row from the top, 0x00BBGGRR each.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
ScreenImage CaptureScreen(const RECT& area);

// Writes the image as a PNG file (the directory must exist).
void SavePng(const std::string& path, const ScreenImage& image);
// Saves the image as build/win64/screenshots/<fileName>, for people to
// look at.
void SaveScreenshot(const std::string& fileName, const ScreenImage& image);

// Waits up to timeoutMs for the screen pixel to become colour.
bool WaitForPixel(int x, int y, COLORREF colour, DWORD timeoutMs);

// Real input through the system's input queue. Each returns once the
// program that takes the input has taken it (screen.cpp says how that is
// seen); what the program makes of it is for the caller to wait for.
void MoveMouse(int x, int y);
void PressLeftButton();
void ReleaseLeftButton();
// Presses the keys in order and releases them in reverse order.
void PressKeys(const std::vector<WORD>& keys);
