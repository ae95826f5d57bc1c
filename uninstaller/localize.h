// The uninstaller's texts for the machine it runs on.
#pragma once

#include "frame/text/text.h"

// One of the uninstaller's GBK literals, "Chinese part|English part" or a
// Chinese part alone, as the system default locale (LocaleId) wants it: in
// BIG5 or Shift-JIS, in English, or unchanged. The result is the caller's.
Text Localize(const char* text);
