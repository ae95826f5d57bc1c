// The layout of a TextArray block, for the operations that build one.
#pragma once

#include "frame/text/text_buffer.h"

// A one-dimensional array holding the Text pointers collected in items;
// the buffer is released.
TextArray TextArrayFromItems(TextBuffer* items);
