// The layout of a TextArray block, for the operations that build one.
#pragma once

#include "frame/text/text_buffer.h"

// Collects an item (a Text the array will own) for TextArrayFromItems.
inline void AppendItem(TextBuffer* items, Text item) {
    AppendBytes(items, &item, sizeof item);
}

// A one-dimensional array holding the Text pointers collected in items;
// the buffer is released.
TextArray TextArrayFromItems(TextBuffer* items);
