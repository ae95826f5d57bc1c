#include "uninstaller/localize.h"
#include "frame/text/convert_code.h"
#include "uninstaller/globals.h"

// Whole locale identifiers, language and sub-language together: Chinese of
// Macao or English of Britain keep the Chinese texts.
static bool IsTraditionalChinese(uint32_t locale) {
    return locale == 1028 || locale == 3076;  // zh-TW, zh-HK
}

static bool IsJapanese(uint32_t locale) {
    return locale == 1041;  // ja-JP
}

static bool IsEnglish(uint32_t locale) {
    return locale == 3081 || locale == 1033;  // en-AU, en-US
}

Text Localize(const char* text) {
    TextArray parts = SplitText(text, "|");
    Text result = nullptr;
    // The empty text has no parts and localises to the empty text.
    if (TextArrayCount(parts) > 0) {
        Text chinese = TextArrayItem(parts, 1);
        if (IsTraditionalChinese(LocaleId)) {
            result = ConvertCode(chinese, kGbkToBig5);
        } else if (IsJapanese(LocaleId)) {
            result = ConvertCode(chinese, kGbkToShiftJis);
        } else if (IsEnglish(LocaleId)) {
            // A text without an English part may still name the product.
            if (TextArrayCount(parts) == 2)
                result = CopyText(TextArrayItem(parts, 2));
            else
                result = ReplaceText(text, "柚光视听", "YouGuang Player", 1, kReplaceAll, false);
        } else {
            result = CopyText(chinese);
        }
    }
    FreeTextArray(parts);
    return result;
}
