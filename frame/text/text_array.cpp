/*
 * Keeps an array of texts in one heap block: a 32-bit dimension count, a 32-bit size for each
 * dimension, then the Text pointers with no padding. The array owns the texts, so freeing it frees
 * them before the block. Appending can move the block and so works through the caller's variable,
 * while a builder's collected pointers are turned into a block in one step.
 */
#include "frame/text/text_buffer.h"

#include <string.h>

// Header words and items are read and written with memcpy: after a header of
// an odd number of words the item pointers of a 64-bit build are unaligned.

static int32_t Word(TextArray array, int32_t index) {
    int32_t value;
    memcpy(&value, reinterpret_cast<char*>(array) + 4 * index, 4);
    return value;
}

static void SetWord(TextArray array, int32_t index, int32_t value) {
    memcpy(reinterpret_cast<char*>(array) + 4 * index, &value, 4);
}

// Index counts from 1 across all dimensions and is not checked here. With one dimension item 1
// lies at byte 8, with two at byte 12.
static char* ItemSlot(TextArray array, int32_t index) {
    return reinterpret_cast<char*>(array) + 4 + 4 * Word(array, 0) + sizeof(Text) * (index - 1);
}

static int32_t OneDimensionSize(int32_t count) {
    return static_cast<int32_t>(8 + sizeof(Text) * count);
}

TextArray NewTextArray() {
    TextArray array = static_cast<TextArray>(AllocateBlock(8));
    SetWord(array, 0, 1);
    SetWord(array, 1, 0);
    return array;
}

int32_t TextArrayCount(TextArray array) {
    int32_t dimensions = Word(array, 0);
    if (dimensions <= 0)
        return 0;
    // The sizes multiply: dimensions of 2 and 3 give 6 items, and a size of 0 gives none.
    int32_t count = 1;
    for (int32_t i = 1; i <= dimensions; i++)
        count *= Word(array, i);
    return count;
}

Text TextArrayItem(TextArray array, int32_t index) {
    if (index < 1)
        FatalError("数组成员引用下标必须大于等于1", 4);
    if (index > TextArrayCount(array))
        FatalError("数组成员引用下标超出定义范围", 1);
    Text item;
    memcpy(&item, ItemSlot(array, index), sizeof item);
    return item;
}

void AppendText(TextArray* variable, const char* text) {
    TextArray array = *variable;
    int32_t count = TextArrayCount(array);
    int32_t newSize = OneDimensionSize(count + 1);
    if (Word(array, 0) == 1) {
        array = static_cast<TextArray>(ResizeBlock(array, newSize));
    } else {
        // Another shape: rewrite it as one dimension with the items in row order.
        TextArray reshaped = static_cast<TextArray>(AllocateBlock(newSize));
        memcpy(reinterpret_cast<char*>(reshaped) + 8, ItemSlot(array, 1), sizeof(Text) * count);
        // Only the old block goes: its pointers were moved, so the texts now belong to the new
        // one.
        FreeBlock(array);
        array = reshaped;
        SetWord(array, 0, 1);
    }
    SetWord(array, 1, count + 1);
    Text copy = CopyText(text);
    memcpy(ItemSlot(array, count + 1), &copy, sizeof copy);
    *variable = array;
}

void FreeTextArray(TextArray array) {
    if (!array)
        return;
    int32_t count = TextArrayCount(array);
    for (int32_t i = 1; i <= count; i++) {
        Text item;
        memcpy(&item, ItemSlot(array, i), sizeof item);
        FreeBlock(item);
    }
    FreeBlock(array);
}

TextArray TakeTextArray(TextArrayBuilder* builder) {
    TextBuffer* items = &builder->pointers;
    int32_t count = items->length / static_cast<int32_t>(sizeof(Text));
    TextArray array = static_cast<TextArray>(AllocateBlock(OneDimensionSize(count)));
    SetWord(array, 0, 1);
    SetWord(array, 1, count);
    // An empty builder may have no data block, and memcpy must not be given a null pointer.
    if (count)
        memcpy(reinterpret_cast<char*>(array) + 8, items->data, items->length);
    ReleaseBuffer(items);
    return array;
}
