// Text values and arrays of texts.
//
// A Text is a zero-terminated byte string in the system ANSI code page on the
// frame's heap; null is the empty text and every operation accepts it. An
// operation that returns a Text or TextArray returns a new block that the
// caller owns and releases (FreeBlock, FreeTextArray). A variable may also
// point at a literal: releasing it does nothing.
#pragma once

#include "frame/base/heap.h"

#include <stdint.h>

typedef char* Text;

// One heap block: a dimension count D, D dimension sizes (32-bit words) and
// then one Text pointer per item in row order. Items are numbered from 1.
struct TextArrayBlock;
typedef TextArrayBlock* TextArray;

Text JoinTextList(const char* const* texts, int32_t count);

// The texts one after the other; never null.
template <typename... Texts>
inline Text JoinTexts(const Texts&... texts) {
    const char* list[] = {texts...};
    return JoinTextList(list, static_cast<int32_t>(sizeof...(texts)));
}

Text CopyText(const char* text);
Text RightText(const char* text, int32_t count);
int32_t CompareText(const char* a, const char* b);
Text BlankText(int32_t count);
int32_t ToInt(double value);

// Splits at each delimiter (default ","); a limit ends the split after that
// many delimiters and drops the rest. A negative limit counts as 0.
TextArray SplitText(const char* text);
TextArray SplitText(const char* text, const char* delimiter);
TextArray SplitText(const char* text, const char* delimiter, int32_t limit);

// Replaces subtext from the one-based start position on, at most limit times
// (kReplaceAll: every occurrence); without case sensitivity the ASCII
// letters match either case.
const int32_t kReplaceAll = -1;
Text ReplaceText(const char* text, const char* subtext, const char* replacement,
                 int32_t start, int32_t limit, bool caseSensitive);

TextArray NewTextArray();
int32_t TextArrayCount(TextArray array);
// The item, still owned by the array; an index outside 1..count is fatal.
Text TextArrayItem(TextArray array, int32_t index);
// Appends a copy of text; the variable may afterwards hold a new block.
void AppendText(TextArray* array, const char* text);
void FreeTextArray(TextArray array);
