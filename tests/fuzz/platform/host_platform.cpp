// The heap and the fatal error of the frame's base, for the code built on
// this machine: blocks from the C heap, and a fatal error that aborts, which
// the fuzzer reports with the message.
#include "frame/base/heap.h"

#include <stdio.h>
#include <stdlib.h>

// A negative size is the huge request that the frame's heap refuses.
void* AllocateBlock(int32_t size) {
    if (size < 0)
        FatalError("allocation of a negative size", size);
    void* block = malloc(size > 0 ? static_cast<size_t>(size) : 1);
    if (!block)
        FatalError("allocation failed", size);
    return block;
}

void* ResizeBlock(void* block, int32_t size) {
    if (size < 0)
        FatalError("resize to a negative size", size);
    void* moved = realloc(block, size > 0 ? static_cast<size_t>(size) : 1);
    if (!moved)
        FatalError("resize failed", size);
    return moved;
}

void FreeBlock(const void* block) {
    free(const_cast<void*>(block));
}

void FatalError(const char* message, int32_t code) {
    fprintf(stderr, "fatal error %d: %s\n", code, message ? message : "");
    abort();
}
