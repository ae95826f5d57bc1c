/*
 * Builds the picture that the uninstaller's window should show and measures a capture against it.
 * ArtworkPicture loads a bitmap, SkinWithButtons pastes the button pictures onto the language's
 * background, and SkinDifferences and QuestionShown compare a capture with the result: the one
 * skips the question's label, the other looks only there. A picture that cannot be loaded travels
 * on as an empty image, so the dimensions tell whether there is anything to compare.
 */
#include "tests/harness/uninstaller_skin.h"
#include "tests/harness/test_files.h"

// From uninstaller/forms/uninstaller.form.
const SkinPlace kCloseButton = {525, 1, 30, 22, "close.bmp"};
const SkinPlace kMinimiseButton = {492, 1, 33, 22, "minimise.bmp"};
const SkinPlace kCancelButton = {323, 281, 80, 28, "cancel.bmp"};
const SkinPlace kConfirmButton = {431, 281, 80, 28, "confirm.bmp"};
const SkinPlace kQuestionLabel = {120, 151, 304, 32, nullptr};

ScreenImage ArtworkPicture(const std::string& name) {
    ScreenImage image;
    std::string path = TestProgramDirectory() + "\\..\\uninstaller\\artwork\\" + name;
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return image;
    BITMAP shape;
    GetObjectA(bitmap, sizeof shape, &shape);
    // GetDIBits converts to this layout whatever depth and row order the file has, so the pixels
    // arrive without row padding and from the top.
    BITMAPINFO info = TopDownBitmapInfo(shape.bmWidth, shape.bmHeight);
    std::vector<DWORD> pixels(static_cast<size_t>(shape.bmWidth) * shape.bmHeight);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, bitmap, 0, shape.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    // The sizes are set only after this check, so that a failed conversion still returns a 0 by 0
    // image.
    if (rows != shape.bmHeight)
        return image;
    image.width = shape.bmWidth;
    image.height = shape.bmHeight;
    // The bitmap has red in the high byte and a COLORREF has it in the low one: 0x00112233 becomes
    // 0x00332211, which can be compared with a screen capture.
    for (DWORD p : pixels)
        image.pixels.push_back(RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF));
    return image;
}

// Clips at the right and bottom edges only, so left and top must not be negative. An empty picture
// changes nothing.
void Paste(ScreenImage* image, const ScreenImage& picture, int left, int top) {
    for (int y = 0; y < picture.height && top + y < image->height; y++) {
        for (int x = 0; x < picture.width && left + x < image->width; x++)
            image->pixels[static_cast<size_t>(top + y) * image->width + left + x] = picture.At(x, y);
    }
}

// right and bottom are exclusive, and area must lie within the image, as At checks no bounds.
ScreenImage Crop(const ScreenImage& image, const RECT& area) {
    ScreenImage part;
    part.width = area.right - area.left;
    part.height = area.bottom - area.top;
    for (int y = area.top; y < area.bottom; y++) {
        for (int x = area.left; x < area.right; x++)
            part.pixels.push_back(image.At(x, y));
    }
    return part;
}

const char* const kArtworkLanguages[3] = {"", "traditional", "english"};

const char* SystemArtworkLanguage() {
    switch (GetSystemDefaultLCID()) {
    case 0x0804:  // zh-CN
        return "";
    case 0x0404:  // zh-TW
    case 0x0411:  // ja-JP
        return "traditional";
    default:
        return "english";
    }
}

// "cancel.bmp" in the language: "cancel_english.bmp".
static std::string InLanguage(const char* picture, const char* language) {
    std::string name = picture;
    // The 4 is the length of ".bmp", so the language goes in before the extension; the empty
    // language keeps the plain name.
    if (*language)
        name.insert(name.size() - 4, std::string("_") + language);
    return name;
}

ScreenImage SkinWithButtons(const char* language) {
    ScreenImage skin = ArtworkPicture(InLanguage("background.bmp", language));
    // A background that is missing or of another size is returned without buttons, and its
    // dimensions show the caller that something is wrong.
    if (skin.width != kUninstallerWidth || skin.height != kUninstallerHeight)
        return skin;
    // These two have one picture for all languages; the two below have one for each.
    for (const SkinPlace* button : {&kCloseButton, &kMinimiseButton})
        Paste(&skin, ArtworkPicture(button->picture), button->left, button->top);
    for (const SkinPlace* button : {&kCancelButton, &kConfirmButton})
        Paste(&skin, ArtworkPicture(InLanguage(button->picture, language)), button->left, button->top);
    return skin;
}

// Folds the four corners onto the top left one by counting from the nearer edges. (554,333)
// becomes column 1, row 0 and is cut, as 1 < 3; (553,332) becomes column 2, row 1 and stays, as 2
// is not below 2.
bool IsCutCorner(int x, int y) {
    int column = x < kUninstallerWidth / 2 ? x : kUninstallerWidth - 1 - x;
    int row = y < kUninstallerHeight / 2 ? y : kUninstallerHeight - 1 - y;
    return row < 3 && column < 3 - row;
}

int SkinDifferences(const ScreenImage& window, const ScreenImage& skin, std::string* first) {
    if (window.width != skin.width || window.height != skin.height) {
        *first = "none: the sizes differ";
        return skin.width * skin.height;
    }
    const SkinPlace& q = kQuestionLabel;
    int count = 0;
    for (int y = 0; y < window.height; y++) {
        for (int x = 0; x < window.width; x++) {
            bool inQuestion = x >= q.left && x < q.left + q.width && y >= q.top && y < q.top + q.height;
            if (inQuestion || IsCutCorner(x, y) || window.At(x, y) == skin.At(x, y))
                continue;
            // Only the first difference, going row by row from the top, is written; *first stays
            // untouched when there is none.
            if (count++ == 0)
                *first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return count;
}

bool QuestionShown(const ScreenImage& window, const ScreenImage& skin) {
    if (window.width != skin.width || window.height != skin.height)
        return false;
    const SkinPlace& q = kQuestionLabel;
    int text = 0;
    for (int y = q.top; y < q.top + q.height; y++) {
        for (int x = q.left; x < q.left + q.width; x++)
            text += window.At(x, y) != skin.At(x, y);
    }
    // The label covers 304 * 32 = 9728 pixels; a few stray ones that differ do not pass for text.
    return text >= 30;
}
