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
