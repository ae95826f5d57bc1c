#include "uninstaller/localize.h"
#include "frame/text/convert_code.h"
#include "uninstaller/globals.h"

namespace {

// Whole locale identifiers, language and sub-language together: Chinese of
// Macao or English of Britain choose no form of their own.
TextForm LocaleForm(uint32_t locale, TextForm otherwise) {
    switch (locale) {
    case 1028:  // zh-TW
    case 3076:  // zh-HK
        return kTraditionalChinese;
    case 1041:  // ja-JP
        return kJapanese;
    case 3081:  // en-AU
    case 1033:  // en-US
        return kEnglish;
    default:
        return otherwise;
    }
}

TextForm CodePageForm(uint32_t codePage) {
    switch (codePage) {
    case 936:
        return kChineseAsWritten;
    case 950:
        return kTraditionalChinese;
    case 932:
        return kJapanese;
    default:
        return kEnglish;
    }
}

Text LocalizeAs(const char* text, TextForm form) {
    TextArray parts = SplitText(text, "|");
    Text result = nullptr;
    // The empty text has no parts and localises to the empty text.
    if (TextArrayCount(parts) > 0) {
        Text chinese = TextArrayItem(parts, 1);
        switch (form) {
        case kTraditionalChinese:
            result = ConvertGbkToBig5(chinese);
            break;
        case kJapanese:
            result = ConvertGbkToShiftJis(chinese);
            break;
        case kEnglish:
            // A text without an English part may still name the product.
            if (TextArrayCount(parts) == 2)
                result = CopyText(TextArrayItem(parts, 2));
            else
                result = ReplaceText(text, kProductName, kEnglishProductName, 1, kReplaceAll, false);
            break;
        case kChineseAsWritten:
            result = CopyText(chinese);
            break;
        }
    }
    FreeTextArray(parts);
    return result;
}

// The code page each form's bytes are in; English is ASCII, and a text
// without an English part stays as written.
uint32_t CodePageOf(TextForm form) {
    switch (form) {
    case kTraditionalChinese:
        return 950;
    case kJapanese:
        return 932;
    default:
        return 936;
    }
}

void AppendAs(const char* literal, TextForm form, WidePath* text) {
    Text localized = LocalizeAs(literal, form);
    AppendCodePageToPath(text, localized, CodePageOf(form));
    FreeBlock(localized);
}

}  // namespace

Text Localize(const char* text) {
    return LocalizeAs(text, LocaleForm(LocaleId, kChineseAsWritten));
}

TextForm ShownTextForm() {
    return LocaleForm(LocaleId, CodePageForm(AnsiCodePage));
}

Text LocalizeShownText(const char* text) {
    return LocalizeAs(text, ShownTextForm());
}

void AppendLocalized(const char* literal, WidePath* text) {
    AppendAs(literal, LocaleForm(LocaleId, kChineseAsWritten), text);
}

void AppendShownText(const char* literal, WidePath* text) {
    AppendAs(literal, ShownTextForm(), text);
}
