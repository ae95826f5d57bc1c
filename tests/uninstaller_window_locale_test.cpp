// The uninstaller's window in the system's locale: its title's bytes and
// the question drawn in its label. Each locale is its own test entry, as
// the locale is the whole system's.
#include "tests/harness/uninstaller_window_fixture.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

const char* const kEnglishTitle = "Youguang Uninstall";
const char* const kEnglishQuestion = "Are you sure you want to uninstall?";
const char* const kChineseQuestion = "您确定要删除柚光视听么？";
// BIG5: 柚光視聽卸載程序, 您確定要刪除柚光視聽么﹖.
const char* const kBig5Title = "\xAC\x63\xA5\xFA\xB5\xF8\xC5\xA5\xA8\xF8\xB8\xFC\xB5\x7B\xA7\xC7";
const char* const kBig5Question =
    "\xB1\x7A\xBD\x54\xA9\x77\xAD\x6E\xA7\x52\xB0\xA3\xAC\x63\xA5\xFA\xB5\xF8\xC5\xA5\xA4\x5C\xA1\x53";
// Shift-JIS: 柚光視听卸載程序, ??確定要刪除柚光視听麼？ (您 has no Shift-JIS form).
const char* const kJapaneseTitle = "\x97\x4D\x8C\xF5\x8E\x8B\x99\xDF\x89\xB5\x8D\xDA\x92\xF6\x8F\x98";
const char* const kJapaneseQuestion =
    "??\x8A\x6D\x92\xE8\x97\x76\x99\x88\x8F\x9C\x97\x4D\x8C\xF5\x8E\x8B\x99\xDF\x9B\xF5\x81\x48";

struct LocaleCase {
    const char* name;
    LCID locale;
    UINT codePage;
    const char* title;
    const char* question;
    // The other language's question, as its bytes would show here: the
    // drawing must be told apart from it.
    const char* otherQuestion;
    // The names of the cancel and confirm buttons, which screen readers say.
    const char* cancel;
    const char* confirm;
};

// Outside the locales that choose a form of their own the code page
// decides; a Western or Korean one shows English.
const LocaleCase kLocales[] = {
    {"zh_CN", 0x0804, 936, "柚光视听卸载程序", kChineseQuestion, kEnglishQuestion, "取消", "确定"},
    // BIG5 and Shift-JIS: 取消, 確定.
    {"zh_TW", 0x0404, 950, kBig5Title, kBig5Question, kEnglishQuestion, "\xA8\xFA\xAE\xF8", "\xBD\x54\xA9\x77"},
    {"ja_JP", 0x0411, 932, kJapaneseTitle, kJapaneseQuestion, kEnglishQuestion, "\x8E\xE6\x8F\xC1",
     "\x8A\x6D\x92\xE8"},
    {"en_US", 0x0409, 1252, kEnglishTitle, kEnglishQuestion, kChineseQuestion, "Cancel", "Uninstall"},
    {"en_GB", 0x0809, 1252, kEnglishTitle, kEnglishQuestion, kChineseQuestion, "Cancel", "Uninstall"},
    {"ko_KR", 0x0412, 949, kEnglishTitle, kEnglishQuestion, kChineseQuestion, "Cancel", "Uninstall"},
    {"de_DE", 0x0407, 1252, kEnglishTitle, kEnglishQuestion, kChineseQuestion, "Cancel", "Uninstall"},
};

const LocaleCase* SystemLocaleCase() {
    for (const LocaleCase& c : kLocales) {
        if (c.locale == GetSystemDefaultLCID())
            return &c;
    }
    return nullptr;
}

// White text on the blue backdrop: its strokes, anti-aliased or not, are
// far redder than anything behind the question.
bool IsInk(COLORREF c) {
    return GetRValue(c) >= 128;
}

struct Ink {
    int count = 0;
    RECT box = {INT_MAX, INT_MAX, -1, -1};  // inclusive
    std::vector<bool> mask;
};

Ink InkOf(const ScreenImage& image) {
    Ink ink;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            bool on = IsInk(image.At(x, y));
            ink.mask.push_back(on);
            if (!on)
                continue;
            ink.count++;
            ink.box = {std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y),
                       std::max<LONG>(ink.box.right, x), std::max<LONG>(ink.box.bottom, y)};
        }
    }
    return ink;
}

int MaskDifferences(const Ink& a, const Ink& b) {
    int count = 0;
    for (size_t i = 0; i < a.mask.size() && i < b.mask.size(); i++)
        count += a.mask[i] != b.mask[i];
    return count;
}

// The text as the form asks for it: white, 16 px 宋体, centred in the
// label, over the label's part of the background.
ScreenImage DrawnText(const char* text, const ScreenImage& skin) {
    const SkinPlace& q = kQuestionLabel;
    BITMAPINFO info = TopDownBitmapInfo(q.width, q.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    DWORD* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < q.height; y++) {
        for (int x = 0; x < q.width; x++) {
            COLORREF c = skin.At(q.left + x, q.top + y);
            pixels[y * q.width + x] = GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
        }
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontA(-16, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT place = {0, 0, q.width, q.height};
    DrawTextA(dc, text, -1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    GdiFlush();
    ScreenImage image;
    image.width = q.width;
    image.height = q.height;
    for (int i = 0; i < q.width * q.height; i++)
        image.pixels.push_back(RGB(pixels[i] >> 16 & 0xFF, pixels[i] >> 8 & 0xFF, pixels[i] & 0xFF));
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}

std::string WindowTitle(HWND window) {
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    return title;
}

using UninstallerLocale = UninstallerWindowTest;

}  // namespace

// The pictures' words are in the language of the question: the window shows
// its language's set pixel for pixel (on a Chinese system the form's own
// pictures), and no other set.
TEST_F(UninstallerLocale, ShowsTheArtworkOfTheQuestionsLanguage) {
    ScreenImage shown = CaptureWindow();
    std::string language = SystemArtworkLanguage();
    SaveScreenshot(std::string("uninstaller_artwork_") + (language.empty() ? "simplified" : language) + ".png",
                   shown);
    for (const char* other : kArtworkLanguages) {
        std::string first;
        int differences = SkinDifferences(shown, SkinWithButtons(other), &first);
        if (language == other)
            EXPECT_EQ(differences, 0) << "the set \"" << other << "\": the first difference at " << first;
        else
            EXPECT_GT(differences, 200) << "the set \"" << other << "\" shows as well";
    }
}

TEST_F(UninstallerLocale, ShowsTheTitleAndQuestionOfTheSystemsLocale) {
    const LocaleCase* expected = SystemLocaleCase();
    ASSERT_TRUE(expected) << "no case for the system locale " << GetSystemDefaultLCID();
    ASSERT_EQ(GetACP(), expected->codePage) << "the entry runs with another code page";
    // First, so that what went wrong can be seen.
    SaveScreenshot(std::string("uninstaller_") + expected->name + ".png", CaptureWindow());

    EXPECT_EQ(WindowTitle(window), expected->title);
    EXPECT_EQ(WindowTitle(ControlAt(kCancelButton)), expected->cancel);
    EXPECT_EQ(WindowTitle(ControlAt(kConfirmButton)), expected->confirm);

    const SkinPlace& q = kQuestionLabel;
    Ink shown = InkOf(Crop(CaptureWindow(), {q.left, q.top, q.left + q.width, q.top + q.height}));
    ASSERT_GT(shown.count, 0) << "no question";
    // Centred and whole: a margin either side, clear of every edge. The
    // system centres the text's advance, not its ink: the English question
    // ends 13 pixels further from the right edge than it starts from the
    // left; text aligned to one side would leave 60 or more.
    EXPECT_LE(abs(shown.box.left - (q.width - 1 - shown.box.right)), 16)
        << "ink from " << shown.box.left << " to " << shown.box.right;
    EXPECT_GT(shown.box.left, 0);
    EXPECT_LT(shown.box.right, q.width - 1);
    EXPECT_GT(shown.box.top, 0);
    EXPECT_LT(shown.box.bottom, q.height - 1);

    // The very text of the locale, not the other language's.
    Ink expectedInk = InkOf(DrawnText(expected->question, skin));
    Ink otherInk = InkOf(DrawnText(expected->otherQuestion, skin));
    EXPECT_LE(MaskDifferences(shown, expectedInk), expectedInk.count / 20)
        << shown.count << " ink pixels where " << expectedInk.count << " were expected";
    EXPECT_GT(MaskDifferences(shown, otherInk), expectedInk.count / 4);
}
