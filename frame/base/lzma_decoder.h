// The decoder behind the data that the build stores compressed
// (tools/packing.py): a properties byte, then an LZMA stream that ends with
// its end marker.
#pragma once

#include <stdint.h>

// Expands the packedSize bytes at packed into exactly size bytes at out.
// False, with out's contents undefined, for anything else: bad properties, a
// distance before the start, more or fewer than size bytes, no end marker
// right after them, a stream that runs past packedSize or leaves bytes over.
bool DecodeLzma(const uint8_t* packed, uint32_t packedSize, uint8_t* out, uint32_t size);
