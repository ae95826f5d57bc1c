// Data that the build stores compressed (tools/packing.py): pictures, the
// form data, the code conversion tables.
#pragma once

#include <stdint.h>

// A new block of exactly size bytes, the caller's, from the packedSize bytes
// at packed. Data that does not expand to exactly size bytes (a damaged
// program file) is a fatal error: the program cannot go on without it.
uint8_t* ExpandPacked(const uint8_t* packed, uint32_t packedSize, uint32_t size);
