#include "frame/text/text.h"

#include <string.h>

static int32_t Length(const char* text) {
    return text ? static_cast<int32_t>(strlen(text)) : 0;
}

Text JoinTextList(const char* const* texts, int32_t count) {
    int32_t total = 0;
    for (int32_t i = 0; i < count; i++)
        total += Length(texts[i]);
    Text result = static_cast<Text>(AllocateBlock(total + 1));
    char* out = result;
    for (int32_t i = 0; i < count; i++) {
        int32_t length = Length(texts[i]);
        if (length == 0)
            continue;  // the empty text may be null, which memcpy must never see
        memcpy(out, texts[i], length);
        out += length;
    }
    *out = 0;
    return result;
}

Text CopyText(const char* text) {
    if (!text)
        return nullptr;
    int32_t length = Length(text);
    Text copy = static_cast<Text>(AllocateBlock(length + 1));
    memcpy(copy, text, length + 1);
    return copy;
}

Text RightText(const char* text, int32_t count) {
    int32_t length = Length(text);
    if (count <= 0 || length == 0)
        return nullptr;
    if (count > length)
        count = length;
    return CopyText(text + length - count);
}

int32_t CompareText(const char* a, const char* b) {
    bool aEmpty = Length(a) == 0;
    bool bEmpty = Length(b) == 0;
    if (aEmpty)
        return bEmpty ? 0 : -1;
    if (bEmpty)
        return 1;
    auto x = reinterpret_cast<const unsigned char*>(a);
    auto y = reinterpret_cast<const unsigned char*>(b);
    for (; *x && *x == *y; x++, y++) {
    }
    if (*x == *y)
        return 0;
    return *x < *y ? -1 : 1;
}

Text BlankText(int32_t count) {
    if (count <= 0)
        return nullptr;
    Text result = static_cast<Text>(AllocateBlock(count + 1));
    memset(result, ' ', count);
    result[count] = 0;
    return result;
}

// Truncation toward zero through a 64-bit integer, keeping its low 32 bits.
// A value that no 64-bit integer holds (NaN too) gives 0, what the
// processor's conversion makes of it, without a conversion that C++ leaves
// undefined.
int32_t ToInt(double value) {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value))));
}
