// Program values live on the process heap, one exactly sized block each.
// Pointers into the constant data are values too, but never the heap's.
#include "frame/frame_state.h"

#include <string.h>

static bool InConstantData(const void* block) {
    auto p = static_cast<const uint8_t*>(block);
    return Frame.constantStart && p >= Frame.constantStart && p < Frame.constantEnd;
}

[[noreturn]] static void AllocationFailed(int32_t size) {
    char message[64];
    wsprintfA(message, "分配 %d 字节内存失败!", size);
    FatalError(message, 0);
}

// A negative size is passed on as the huge request it becomes, which fails.
static SIZE_T HeapRequest(int32_t size) {
    return static_cast<SIZE_T>(static_cast<intptr_t>(size));
}

void* AllocateBlock(int32_t size) {
    void* block = HeapAlloc(Frame.heap, 0, HeapRequest(size));
    if (!block)
        AllocationFailed(size);
    return block;
}

void* ResizeBlock(void* block, int32_t size) {
    if (!block)
        return AllocateBlock(size);
    if (InConstantData(block)) {
        void* copy = AllocateBlock(size);
        size_t available = static_cast<size_t>(Frame.constantEnd - static_cast<const uint8_t*>(block));
        size_t wanted = size > 0 ? static_cast<size_t>(size) : 0;
        memcpy(copy, block, wanted < available ? wanted : available);
        return copy;
    }
    void* moved = HeapReAlloc(Frame.heap, 0, block, HeapRequest(size));
    if (!moved)
        AllocationFailed(size);
    return moved;
}

void FreeBlock(const void* block) {
    if (!block || InConstantData(block))
        return;
    HeapFree(Frame.heap, 0, const_cast<void*>(block));
}
