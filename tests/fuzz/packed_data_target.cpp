// The expansion of packed data, which every start of the uninstaller runs
// on its pictures and form: whatever the bytes, it stays inside its input
// and output, and what it takes it gives again, and for exactly one size.
// Input: the expected size (2 bytes, little-endian), then the packed bytes.
#include "frame/base/lzma_decoder.h"
#include "target_support.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 0xFFFF)
        return 0;
    uint32_t expanded = data[0] | static_cast<uint32_t>(data[1]) << 8;
    const uint8_t* packed = data + 2;
    uint32_t packedSize = static_cast<uint32_t>(size - 2);
    // Exactly sized buffers, so that AddressSanitizer sees any step outside.
    std::vector<uint8_t> in(packed, packed + packedSize);
    std::vector<uint8_t> out(expanded);
    if (!DecodeLzma(in.data(), packedSize, out.data(), expanded))
        return 0;
    CHECK(expanded > 0);
    std::vector<uint8_t> again(expanded);
    CHECK(DecodeLzma(in.data(), packedSize, again.data(), expanded) && again == out);
    std::vector<uint8_t> shorter(expanded - 1);
    CHECK(!DecodeLzma(in.data(), packedSize, shorter.data(), expanded - 1));
    std::vector<uint8_t> longer(expanded + 1);
    CHECK(!DecodeLzma(in.data(), packedSize, longer.data(), expanded + 1));
    CHECK(packedSize < 2 || !DecodeLzma(in.data(), packedSize - 1, again.data(), expanded));
    return 0;
}
