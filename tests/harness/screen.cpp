#include "tests/harness/screen.h"
#include "tests/harness/polling.h"
#include "tests/harness/test_files.h"

#include <stdio.h>

COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

ScreenImage CaptureScreen(const RECT& area) {
    ScreenImage image;
    image.width = area.right - area.left;
    image.height = area.bottom - area.top;
    BITMAPINFO info = TopDownBitmapInfo(image.width, image.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.width, image.height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < image.width * image.height; i++)
        image.pixels.push_back(RGB(pixels[i] >> 16 & 0xFF, pixels[i] >> 8 & 0xFF, pixels[i] & 0xFF));
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return image;
}

namespace {

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; k++)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// Uncompressed zlib: stored blocks, then the Adler-32 of the data.
std::string StoredZlib(const std::string& data) {
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        size_t length = data.size() - at < 65535 ? data.size() - at : 65535;
        bool last = at + length == data.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(data, at, length);
        at += length;
    } while (at < data.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + BigEndian(b << 16 | a);
}

}  // namespace

void SavePng(const std::string& path, const ScreenImage& image) {
    std::string rows;
    for (int y = 0; y < image.height; y++) {
        rows += '\0';
        for (int x = 0; x < image.width; x++) {
            COLORREF c = image.At(x, y);
            rows += static_cast<char>(GetRValue(c));
            rows += static_cast<char>(GetGValue(c));
            rows += static_cast<char>(GetBValue(c));
        }
    }
    std::string header = BigEndian(image.width) + BigEndian(image.height) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", StoredZlib(rows)) +
                      Chunk("IEND", "");
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return;
    fwrite(png.data(), 1, png.size(), file);
    fclose(file);
}

bool WaitForPixel(int x, int y, COLORREF colour, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (ScreenPixel(x, y) != colour) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

namespace {

// The window whose thread the system hands mouse input: the one that holds
// the capture in the foreground thread, else the one under the pointer.
HWND MouseTarget() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(0, &info) && info.hwndCapture)
        return info.hwndCapture;
    POINT pointer;
    return GetCursorPos(&pointer) ? WindowFromPoint(pointer) : nullptr;
}

// Returns once the thread of window has taken the input sent before and
// come back to its queue, as a person's next step comes after the program
// has answered the last one. A message sent to the thread is answered only
// when it looks at its queue, where sent messages come before input: when a
// second one is answered, the input queued before the first has been taken
// and handled. (A thread inside a loop of its own, the system's move loop
// or a message box, answers there, also once the input is taken; one that
// leaves input queued on purpose while it works answers without taking it,
// and what it then does is for the test to wait for.) Windows of this
// thread take input only when the test looks at its queue itself; the
// desktop's thread takes none.
void AwaitTakenBy(HWND window) {
    if (!window || window == GetDesktopWindow() || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        return;
    for (int answered = 0; answered < 2; answered++) {
        DWORD_PTR ignored;
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored))
            return;  // gone (its thread ended the window) or not answering
    }
}

void SendOne(INPUT input) {
    SendInput(1, &input, sizeof input);
}

INPUT MouseInput(DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

INPUT KeyInput(WORD key, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

}  // namespace

void MoveMouse(int x, int y) {
    INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    // Rounded up: the system maps back by truncation.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (x * 65536 + width - 1) / width;
    input.mi.dy = (y * 65536 + height - 1) / height;
    SendOne(input);
    // The pointer is there once the system says so (a program that confines
    // it may keep it elsewhere: then the move is done all the same).
    WaitUntil(
        [&] {
            POINT pointer;
            return GetCursorPos(&pointer) && pointer.x == x && pointer.y == y;
        },
        5000);
    AwaitTakenBy(MouseTarget());
}

void PressLeftButton() {
    SendOne(MouseInput(MOUSEEVENTF_LEFTDOWN));
    AwaitTakenBy(MouseTarget());
}

void ReleaseLeftButton() {
    // Taken by the thread that the press went to, which may let the
    // capture go on the release.
    HWND target = MouseTarget();
    SendOne(MouseInput(MOUSEEVENTF_LEFTUP));
    AwaitTakenBy(target);
}

void PressKeys(const std::vector<WORD>& keys) {
    for (WORD key : keys) {
        SendOne(KeyInput(key, 0));
        AwaitTakenBy(GetForegroundWindow());
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        SendOne(KeyInput(*key, KEYEVENTF_KEYUP));
        AwaitTakenBy(GetForegroundWindow());
    }
}

void SaveScreenshot(const std::string& fileName, const ScreenImage& image) {
    std::string directory = TestProgramDirectory() + "\\..\\screenshots";
    CreateDirectoryA(directory.c_str(), nullptr);
    SavePng(directory + "\\" + fileName, image);
}
