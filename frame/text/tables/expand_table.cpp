#include "frame/base/packed_data.h"
#include "frame/text/tables/code_tables.h"

namespace {

// The code whose cell GbkCell gives: lead byte first, trail bytes 0x40 to
// 0x7E and then 0x80 to 0xFE.
uint32_t GbkCodeOfCell(int32_t cell) {
    int32_t trail = cell % kGbkRowLength;
    return (0x81 + cell / kGbkRowLength) << 8 | (trail <= 0x7E - 0x40 ? 0x40 + trail : 0x41 + trail);
}

}  // namespace

const unsigned char* ExpandTable(const uint8_t* packed, uint32_t packedSize, int32_t size,
                                 TableStorage storage) {
    uint8_t* table = ExpandPacked(packed, packedSize, static_cast<uint32_t>(size));
    if (storage == kCellsRelativeToGbkCode) {
        for (int32_t cell = 0; cell < size / 2; cell++) {
            uint32_t code = ((table[cell * 2] << 8 | table[cell * 2 + 1]) + GbkCodeOfCell(cell)) & 0xFFFF;
            table[cell * 2] = static_cast<uint8_t>(code >> 8);
            table[cell * 2 + 1] = static_cast<uint8_t>(code);
        }
    }
    return table;
}
