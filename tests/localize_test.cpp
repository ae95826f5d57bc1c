// The uninstaller's texts for each locale group, and the system default
// locale read through the uninstaller's own late-bound entry.
#include "frame/core/frame.h"
#include "uninstaller/globals.h"
#include "uninstaller/localize.h"
#include "uninstaller/system_functions.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kEnglishDirectoryError = "Wrong directory, or already uninstalled?";

struct LocaleTexts {
    uint32_t locale;
    const char* title;
    const char* question;
    const char* directoryError;
    const char* productName;
};

// BIG5: 柚光視聽卸載程序, 您確定要刪除柚光視聽么﹖, 目錄錯誤或已卸載﹖, 柚光視聽.
const char* const kBig5Title = "\xAC\x63\xA5\xFA\xB5\xF8\xC5\xA5\xA8\xF8\xB8\xFC\xB5\x7B\xA7\xC7";
const char* const kBig5Question =
    "\xB1\x7A\xBD\x54\xA9\x77\xAD\x6E\xA7\x52\xB0\xA3\xAC\x63\xA5\xFA\xB5\xF8\xC5\xA5\xA4\x5C\xA1\x53";
const char* const kBig5DirectoryError = "\xA5\xD8\xBF\xFD\xBF\xF9\xBB\x7E\xA9\xCE\xA4\x77\xA8\xF8\xB8\xFC\xA1\x53";
const char* const kBig5ProductName = "\xAC\x63\xA5\xFA\xB5\xF8\xC5\xA5";

// Shift-JIS: 柚光視听卸載程序, ??確定要刪除柚光視听麼？, 目??錯誤或已卸載？,
// 柚光視听. 听 is Japanese as it is; 您 and 录 (and 錄) are not.
const char* const kJapaneseTitle = "\x97\x4D\x8C\xF5\x8E\x8B\x99\xDF\x89\xB5\x8D\xDA\x92\xF6\x8F\x98";
const char* const kJapaneseQuestion =
    "??\x8A\x6D\x92\xE8\x97\x76\x99\x88\x8F\x9C\x97\x4D\x8C\xF5\x8E\x8B\x99\xDF\x9B\xF5\x81\x48";
const char* const kJapaneseDirectoryError = "\x96\xDA??\x8D\xF6\x8C\xEB\x88\xBD\x9B\xDF\x89\xB5\x8D\xDA\x81\x48";
const char* const kJapaneseProductName = "\x97\x4D\x8C\xF5\x8E\x8B\x99\xDF";

const LocaleTexts kLocales[] = {
    {1028, kBig5Title, kBig5Question, kBig5DirectoryError, kBig5ProductName},  // zh-TW
    {3076, kBig5Title, kBig5Question, kBig5DirectoryError, kBig5ProductName},  // zh-HK
    {1041, kJapaneseTitle, kJapaneseQuestion, kJapaneseDirectoryError, kJapaneseProductName},
    {3081, "Youguang Uninstall", "Are you sure you want to uninstall?", kEnglishDirectoryError,
     "YouGuang Player"},  // en-AU
    {1033, "Youguang Uninstall", "Are you sure you want to uninstall?", kEnglishDirectoryError,
     "YouGuang Player"},  // en-US
    {2052, "柚光视听卸载程序", "您确定要删除柚光视听么？", "目录错误或已卸载？", "柚光视听"},  // zh-CN
    {5124, "柚光视听卸载程序", "您确定要删除柚光视听么？", "目录错误或已卸载？", "柚光视听"},  // zh-MO
    {2057, "柚光视听卸载程序", "您确定要删除柚光视听么？", "目录错误或已卸载？", "柚光视听"},  // en-GB
};

std::string Localized(const char* text) {
    return Released(Localize(text));
}

void ExpectLocalized(const LocaleTexts& expected) {
    LocaleId = expected.locale;
    EXPECT_EQ(Localized(kTitleText), expected.title) << "locale " << expected.locale;
    EXPECT_EQ(Localized(kQuestionText), expected.question) << "locale " << expected.locale;
    EXPECT_EQ(Localized(kDirectoryErrorText), expected.directoryError) << "locale " << expected.locale;
    EXPECT_EQ(Localized(kProductName), expected.productName) << "locale " << expected.locale;
}

class LocalizeCases : public testing::TestWithParam<LocaleTexts> {};

TEST_P(LocalizeCases, GivesTheTextsOfTheLocale) {
    ExpectLocalized(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Groups, LocalizeCases, testing::ValuesIn(kLocales));

TEST(Localize, NamesTheProductInEnglishWhereATextHasNoEnglishPart) {
    LocaleId = 1033;
    EXPECT_EQ(Localized("卸载柚光视听 柚光视听"), "卸载YouGuang Player YouGuang Player");
    EXPECT_EQ(Localized("a|b|c"), "a|b|c");  // three parts: no English part to take
    EXPECT_EQ(Localized(""), "<null>");
    LocaleId = 2052;
    EXPECT_EQ(Localized(nullptr), "<null>");
}

TEST(Localize, DoesNotSplitInsideACharacter) {
    LocaleId = 2052;
    EXPECT_EQ(Localized("東|East"), "東");  // the trail byte of 東 is "|"
    LocaleId = 3081;
    EXPECT_EQ(Localized("東|East"), "East");
}

// Texts shown in the window: the locales that choose a form of their own
// keep it whatever the code page; on any other locale the code page says
// what the system can show.
struct ShownCase {
    uint32_t locale;
    uint32_t codePage;
    const char* title;
    const char* directoryError;
};

const ShownCase kShownCases[] = {
    {2052, 936, "柚光视听卸载程序", "目录错误或已卸载？"},          // zh-CN
    {5124, 950, kBig5Title, kBig5DirectoryError},                 // zh-MO
    {2057, 1252, "Youguang Uninstall", kEnglishDirectoryError},   // en-GB
    {1031, 1252, "Youguang Uninstall", kEnglishDirectoryError},   // de-DE
    {1042, 949, "Youguang Uninstall", kEnglishDirectoryError},    // ko-KR
    {1049, 1251, "Youguang Uninstall", kEnglishDirectoryError},   // ru-RU
    {2052, 932, kJapaneseTitle, kJapaneseDirectoryError},         // a Japanese code page
    {1033, 936, "Youguang Uninstall", kEnglishDirectoryError},    // en-US on any code page
    {1028, 1252, kBig5Title, kBig5DirectoryError},                // zh-TW on any code page
    {1041, 936, kJapaneseTitle, kJapaneseDirectoryError},         // ja-JP on any code page
};

std::string Shown(const char* text) {
    return Released(LocalizeShownText(text));
}

class ShownTexts : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTexts, FollowTheCodePageWhereTheLocaleChoosesNoForm) {
    LocaleId = GetParam().locale;
    AnsiCodePage = GetParam().codePage;
    EXPECT_EQ(Shown(kTitleText), GetParam().title);
    EXPECT_EQ(Shown(kDirectoryErrorText), GetParam().directoryError);
}

INSTANTIATE_TEST_SUITE_P(Locales, ShownTexts, testing::ValuesIn(kShownCases));

TEST(ShownTexts, LeaveTheProductNameToTheLocale) {
    // The installer named the shell items by locale alone.
    LocaleId = 2057;
    AnsiCodePage = 1252;
    EXPECT_EQ(Localized(kProductName), "柚光视听");
}

// Run once per locale, each its own process with LC_ALL set: the system
// default locale and code page as the uninstaller reads them, and its texts.
struct SystemLocale {
    const char* unixLocale;
    uint32_t locale;
    uint32_t codePage;
    const char* shownTitle;
};

const SystemLocale kSystemLocales[] = {
    {"zh_TW.UTF-8", 1028, 950, kBig5Title},
    {"ja_JP.UTF-8", 1041, 932, kJapaneseTitle},
    {"en_US.UTF-8", 1033, 1252, "Youguang Uninstall"},
    {"en_AU.UTF-8", 3081, 1252, "Youguang Uninstall"},
    {"en_GB.UTF-8", 2057, 1252, "Youguang Uninstall"},
    {"ko_KR.UTF-8", 1042, 949, "Youguang Uninstall"},
    {"de_DE.UTF-8", 1031, 1252, "Youguang Uninstall"},
    {"zh_CN.UTF-8", 2052, 936, "柚光视听卸载程序"},
};

TEST(SystemLocale, SelectsTheTextsOfTheMachine) {
    char unixLocale[64] = "";
    GetEnvironmentVariableA("LC_ALL", unixLocale, sizeof unixLocale);
    const SystemLocale* system = nullptr;
    for (const SystemLocale& candidate : kSystemLocales) {
        if (std::string(candidate.unixLocale) == unixLocale)
            system = &candidate;
    }
    ASSERT_NE(system, nullptr) << "no expectation for LC_ALL=" << unixLocale;

    LocaleId = CallSystemFunction<decltype(&GetSystemDefaultLCID)>(UninstallerFunctions[kGetSystemDefaultLCID]);
    AnsiCodePage = GetACP();
    EXPECT_EQ(LocaleId, system->locale);
    EXPECT_EQ(AnsiCodePage, system->codePage);
    EXPECT_EQ(Shown(kTitleText), system->shownTitle);
    for (const LocaleTexts& texts : kLocales) {
        if (texts.locale == LocaleId)
            ExpectLocalized(texts);
    }
}

}  // namespace
