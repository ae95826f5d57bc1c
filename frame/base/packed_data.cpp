/*
 * Expands LZMA data into a new heap block.
 */
#include "frame/base/packed_data.h"
#include "frame/base/heap.h"
#include "frame/base/lzma_decoder.h"

namespace {
const char* const kDamaged = "程序内置的数据无法解压：程序文件已损坏。";
}

uint8_t* ExpandPacked(const uint8_t* packed, uint32_t packedSize, uint32_t size) {
    // Above 0x7FFFFFFF the cast to int32_t would turn negative.
    if (size == 0 || size > 0x7FFFFFFF)
        FatalError(kDamaged, 0);
    uint8_t* block = static_cast<uint8_t*>(AllocateBlock(static_cast<int32_t>(size)));
    // FatalError never returns, so block needs no release here.
    if (!DecodeLzma(packed, packedSize, block, size))
        FatalError(kDamaged, 0);
    return block;
}
