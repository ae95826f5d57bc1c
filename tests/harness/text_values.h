// Texts and text arrays as tests compare them.
#pragma once

#include "frame/core/frame.h"
#include "frame/text/text.h"

#include <string>
#include <vector>

// A Text's bytes, or "<null>"; the Text is released.
inline std::string Released(Text text) {
    std::string shown = text ? std::string(text) : "<null>";
    FreeBlock(text);
    return shown;
}

// The items of an array, each as Released shows it; the array stays.
inline std::vector<std::string> ItemsOf(TextArray array) {
    std::vector<std::string> items;
    for (int32_t i = 1; i <= TextArrayCount(array); i++) {
        Text item = TextArrayItem(array, i);
        items.push_back(item ? std::string(item) : "<null>");
    }
    return items;
}

// A text converted between a code page (CP_ACP, CP_UTF8) and UTF-16, as the
// system converts it.
inline std::wstring WideFrom(UINT codePage, const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                     static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length : 0);
    return wide;
}

inline std::string WideTo(UINT codePage, const std::wstring& wide) {
    std::string text(wide.size() * 4, '\0');
    int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &text[0],
                                     static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(length > 0 ? length : 0);
    return text;
}
