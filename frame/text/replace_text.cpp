/*
 * Replaces a subtext in one pass from left to right, gathering the result in a growing buffer.
 * ReplaceText copies what lies before start, then at each position either appends the replacement
 * or copies one whole character, as MatchesAt decides. Inserted text is not searched again.
 */
#include "frame/text/text_buffer.h"

#include <string.h>

static char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Without case sensitivity only ASCII letters fold: the bytes of a
// double-byte character, whose trail byte may look like a letter, must be
// equal.
static bool MatchesAt(const char* at, const char* subtext, int32_t length, bool caseSensitive) {
    if (caseSensitive)
        return memcmp(at, subtext, length) == 0;
    for (int32_t i = 0; i < length; i++) {
        if (IsLeadByte(subtext[i])) {
            // The bound keeps a lead byte that ends the subtext from being compared beyond its
            // length.
            if (at[i] != subtext[i] || (i + 1 < length && at[i + 1] != subtext[i + 1]))
                return false;
            i++;
        } else if (FoldAscii(at[i]) != FoldAscii(subtext[i])) {
            return false;
        }
    }
    return true;
}

Text ReplaceText(const char* text, const char* subtext, const char* replacement,
                 int32_t start, int32_t limit, bool caseSensitive) {
    int32_t length = text ? static_cast<int32_t>(strlen(text)) : 0;
    int32_t subtextLength = subtext ? static_cast<int32_t>(strlen(subtext)) : 0;
    int32_t replacementLength = replacement ? static_cast<int32_t>(strlen(replacement)) : 0;
    if (start < 1)
        start = 1;
    if (length == 0 || subtextLength == 0 || start - 1 >= length || limit == 0)
        return CopyBytes(text, length);

    TextBuffer out = {};
    AppendBytes(&out, text, start - 1);
    int32_t position = start - 1;
    int32_t replaced = 0;
    // Matches do not overlap: "aa" replaced by "b" in "aaa" gives "ba", the last "a" being too
    // short to match.
    while (length - position >= subtextLength) {
        if (MatchesAt(text + position, subtext, subtextLength, caseSensitive)) {
            AppendBytes(&out, replacement, replacementLength);
            position += subtextLength;
            // A negative limit such as kReplaceAll is never equal to the rising count, so it does
            // not end the loop.
            if (++replaced == limit)
                break;
        } else {
            // Passing both bytes together keeps a match from starting at a trail byte.
            int32_t step = (IsLeadByte(text[position]) && text[position + 1]) ? 2 : 1;
            AppendBytes(&out, text + position, step);
            position += step;
        }
    }
    AppendBytes(&out, text + position, length - position);
    return TakeText(&out);
}
