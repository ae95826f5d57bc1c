// The one reader of every kind's block, by the kind's layout.
#include "frame/ui/kind_block.h"

// Walks the layout's fields in block order and files each value under its property number, working
// on its own copy of the reader.
bool ReadKindBlock(const KindLayout& layout, ByteReader data, KindBlock* block) {
    memset(block, 0, sizeof *block);
    if (!ReadU32(&data, &block->version))
        return false;
    for (int32_t i = 0; i < layout.fieldCount; i++) {
        const KindField& field = layout.fields[i];
        bool stored = block->version >= field.since;
        if (field.form == kNumberField) {
            // Set before any read: a field since version 3 keeps this value in a version 2 block.
            block->numbers[field.property] = field.before;
            if (stored && !ReadI32(&data, &block->numbers[field.property]))
                return false;
        } else if (stored && !ReadBlock(&data, &block->blocks[field.property])) {
            return false;
        }
    }
    return BytesLeft(&data) == 0;
}
