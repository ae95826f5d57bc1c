// What every fuzz target shares: the checks that report a broken property,
// texts made from the input, and the walk by characters that every
// character-aware operation of the frame follows.
#pragma once

#include "frame/text/text.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

// A property that does not hold is a finding: the fuzzer reports the abort
// with the input that caused it.
#define CHECK(condition)                                                             \
    do {                                                                             \
        if (!(condition)) {                                                          \
            fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                                 \
        }                                                                            \
    } while (0)

inline size_t Length(const char* text) {
    return text ? strlen(text) : 0;
}

inline bool SameText(const char* text, const std::string& expected) {
    return Length(text) == expected.size() && memcmp(text ? text : "", expected.data(), expected.size()) == 0;
}

// A byte of 0x80 or above takes the next byte with it, unless the text ends
// there; the length of the character at text[at].
inline size_t CharacterLength(const std::string& text, size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

inline std::string ItemOf(TextArray array, int32_t index) {
    Text item = TextArrayItem(array, index);
    return item ? std::string(item) : std::string();
}
