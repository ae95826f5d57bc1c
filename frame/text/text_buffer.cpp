/*
 * Grows a byte buffer by doubling and turns its contents into a zero-terminated text of exact
 * size. TakeText copies before it releases, and a released buffer is zeroed, so it can be filled
 * again.
 */
#include "frame/text/text_buffer.h"

#include <string.h>

void AppendBytes(TextBuffer* buffer, const void* bytes, int32_t count) {
    if (count <= 0)
        return;
    if (buffer->length + count > buffer->capacity) {
        // An empty buffer asked for 200 bytes goes from 64 through 128 to 256.
        int32_t capacity = buffer->capacity ? buffer->capacity * 2 : 64;
        while (capacity < buffer->length + count)
            capacity *= 2;
        buffer->data = static_cast<char*>(ResizeBlock(buffer->data, capacity));
        buffer->capacity = capacity;
    }
    memcpy(buffer->data + buffer->length, bytes, count);
    buffer->length += count;
}

Text TakeText(TextBuffer* buffer) {
    Text result = CopyBytes(buffer->data, buffer->length);
    ReleaseBuffer(buffer);
    return result;
}

void ReleaseBuffer(TextBuffer* buffer) {
    FreeBlock(buffer->data);
    buffer->data = nullptr;
    buffer->length = buffer->capacity = 0;
}

Text CopyBytes(const char* text, int32_t count) {
    if (count <= 0)
        return nullptr;
    Text result = static_cast<Text>(AllocateBlock(count + 1));
    memcpy(result, text, count);
    result[count] = 0;
    return result;
}
