// The expansion of packed data: a stream that would write past the size it
// is given stops at that size.
#include "frame/base/lzma_decoder.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

// "ABCABCABCABCABCA" as tools/packing.py packs it: three literals, then one
// match of thirteen bytes.
const uint8_t kPacked[] = {0x00, 0x00, 0x20, 0x91, 0x26, 0x98, 0x1A, 0x31,
                           0x37, 0x1F, 0xFF, 0xFF, 0x9C, 0x3E, 0x00, 0x00};
const char kExpanded[] = "ABCABCABCABCABCA";
const uint32_t kSize = sizeof kExpanded - 1;

}  // namespace

TEST(PackedData, ExpandsToExactlyItsSize) {
    uint8_t out[kSize];
    ASSERT_TRUE(DecodeLzma(kPacked, sizeof kPacked, out, kSize));
    EXPECT_EQ(memcmp(out, kExpanded, kSize), 0);
}

// Every smaller size, those that end inside the match too: false, and not a
// byte written after the size.
TEST(PackedData, NeverWritesPastASmallerSize) {
    for (uint32_t size = 1; size < kSize; size++) {
        uint8_t out[kSize + 16];
        memset(out, 0xEE, sizeof out);
        EXPECT_FALSE(DecodeLzma(kPacked, sizeof kPacked, out, size)) << size;
        for (uint32_t at = size; at < sizeof out; at++)
            ASSERT_EQ(out[at], 0xEE) << "size " << size << ", byte " << at;
    }
}
