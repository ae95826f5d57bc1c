// The uninstaller's texts for the machine it runs on.
#pragma once

#include "frame/core/wide_path.h"
#include "frame/text/text.h"

// The uninstaller's GBK literals (kTitleText, kQuestionText, the picture
// buttons' names that screen readers say, kProductName ...), written from
// uninstaller/words.toml: "Chinese part|English part", or a Chinese part
// alone.
#include "uninstaller/words.h"

// A literal as the system default locale (LocaleId) wants it: in BIG5 or
// Shift-JIS, in English, or unchanged. The installer named the product's
// shell items this way, so the product name is always localised by this.
// The result is the caller's.
Text Localize(const char* text);

// The forms in which a literal can be shown.
enum TextForm { kChineseAsWritten, kTraditionalChinese, kJapanese, kEnglish };

// The form in which LocalizeShownText shows texts on this machine.
TextForm ShownTextForm();

// A literal to be shown in the window. As Localize for the locales that
// choose a form of their own; on any other locale the system's ANSI code
// page (AnsiCodePage) decides, since GBK bytes read in another code page
// are garbage: Chinese on 936, BIG5 on 950, Shift-JIS on 932, else English.
Text LocalizeShownText(const char* text);

// Localize's and LocalizeShownText's results in UTF-16, turned so through
// the code page that the form they are in is written in (GBK, BIG5,
// Shift-JIS), whatever the system's own is; appended to text.
void AppendLocalized(const char* literal, WidePath* text);
void AppendShownText(const char* literal, WidePath* text);
