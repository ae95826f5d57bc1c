// Bounded reading of form data: every read checks what is left, and a read
// that would run past the end fails and leaves the reader where it was.
// Frame code only.
#pragma once

#include <stdint.h>
#include <string.h>

struct ByteReader {
    const uint8_t* at;
    const uint8_t* end;
};

inline ByteReader MakeReader(const uint8_t* bytes, uint32_t size) {
    return ByteReader{bytes, bytes + size};
}

inline uint32_t BytesLeft(const ByteReader* reader) {
    return static_cast<uint32_t>(reader->end - reader->at);
}

inline bool ReadU32(ByteReader* reader, uint32_t* value) {
    if (BytesLeft(reader) < 4)
        return false;
    memcpy(value, reader->at, 4);
    reader->at += 4;
    return true;
}

inline bool ReadI32(ByteReader* reader, int32_t* value) {
    uint32_t raw;
    if (!ReadU32(reader, &raw))
        return false;
    *value = static_cast<int32_t>(raw);
    return true;
}

inline bool SkipBytes(ByteReader* reader, uint32_t count) {
    if (BytesLeft(reader) < count)
        return false;
    reader->at += count;
    return true;
}

// A 32-bit count n and n bytes: block is set to those bytes.
inline bool ReadBlock(ByteReader* reader, ByteReader* block) {
    uint32_t count;
    if (!ReadU32(reader, &count) || BytesLeft(reader) < count)
        return false;
    *block = ByteReader{reader->at, reader->at + count};
    reader->at += count;
    return true;
}

// Bytes ended by a zero byte inside the data.
inline bool ReadName(ByteReader* reader, const char** name) {
    const void* zero = memchr(reader->at, 0, BytesLeft(reader));
    if (!zero)
        return false;
    *name = reinterpret_cast<const char*>(reader->at);
    reader->at = static_cast<const uint8_t*>(zero) + 1;
    return true;
}
