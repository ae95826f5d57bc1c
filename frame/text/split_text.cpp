/*
 * Cuts a text at its delimiters into an array of copied pieces. The SplitText forms differ only in
 * the delimiter and limit they hand to SplitWithLimit, which steps over double-byte characters
 * whole and collects the pieces in a builder.
 */
#include "frame/text/text_buffer.h"

#include <string.h>

static TextArray SplitWithLimit(const char* text, const char* delimiter, bool limited, int32_t limit) {
    int32_t length = text ? static_cast<int32_t>(strlen(text)) : 0;
    if (length == 0 || (limited && limit <= 0))
        return NewTextArray();
    int32_t delimiterLength = delimiter ? static_cast<int32_t>(strlen(delimiter)) : 0;
    TextArrayBuilder items = {};
    // Without a delimiter the whole text is the single item.
    if (delimiterLength == 0) {
        AddArrayItem(&items, CopyText(text));
        return TakeTextArray(&items);
    }

    int32_t segmentStart = 0;
    int32_t position = 0;
    bool exhausted = false;
    while (length - position >= delimiterLength) {
        if (memcmp(text + position, delimiter, delimiterLength) == 0) {
            AddArrayItem(&items, CopyBytes(text + segmentStart, position - segmentStart));
            position += delimiterLength;
            segmentStart = position;
            // "a,b,c" with limit 2 gives "a" and "b"; the flag then keeps "c" from being added as
            // the remainder.
            if (limited && --limit == 0) {
                exhausted = true;
                break;
            }
        } else if (IsLeadByte(text[position])) {
            // A lead byte without a trail byte ends the scan but stays in the last piece.
            if (text[position + 1] == 0)
                break;
            position += 2;
        } else {
            position++;
        }
    }
    // "a,,b" has an empty item in the middle, but "a," gives only "a", since nothing follows its
    // last delimiter.
    if (!exhausted && segmentStart < length)
        AddArrayItem(&items, CopyBytes(text + segmentStart, length - segmentStart));
    return TakeTextArray(&items);
}

TextArray SplitText(const char* text) {
    return SplitWithLimit(text, ",", false, 0);
}

TextArray SplitText(const char* text, const char* delimiter) {
    return SplitWithLimit(text, delimiter, false, 0);
}

TextArray SplitText(const char* text, const char* delimiter, int32_t limit) {
    return SplitWithLimit(text, delimiter, true, limit);
}
