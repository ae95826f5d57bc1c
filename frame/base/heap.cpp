// Program values live on the process heap, one exactly sized block each.
// Pointers into the constant data are values too, but never the heap's.
#include "frame/base/heap.h"
#include "frame/base/base_state.h"

#include <string.h>

BaseState Base;

// The constant data is the image's read-only data section: literal texts,
// constant arrays, the form data and its pictures.
void FindConstantData(HMODULE image, const uint8_t** start, const uint8_t** end) {
    *start = *end = nullptr;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(image);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; i++, section++) {
        if (memcmp(section->Name, ".rdata", 7) == 0) {
            *start = base + section->VirtualAddress;
            *end = *start + section->Misc.VirtualSize;
            return;
        }
    }
}

void InitializeHeap() {
    Base.heap = GetProcessHeap();
    FindConstantData(GetModuleHandleA(nullptr), &Base.constantStart, &Base.constantEnd);
}

static bool InConstantData(const void* block) {
    auto p = static_cast<const uint8_t*>(block);
    return Base.constantStart && p >= Base.constantStart && p < Base.constantEnd;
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
    void* block = HeapAlloc(Base.heap, 0, HeapRequest(size));
    if (!block)
        AllocationFailed(size);
    return block;
}

void* ResizeBlock(void* block, int32_t size) {
    if (!block)
        return AllocateBlock(size);
    if (InConstantData(block)) {
        void* copy = AllocateBlock(size);
        size_t available = static_cast<size_t>(Base.constantEnd - static_cast<const uint8_t*>(block));
        size_t wanted = size > 0 ? static_cast<size_t>(size) : 0;
        memcpy(copy, block, wanted < available ? wanted : available);
        return copy;
    }
    void* moved = HeapReAlloc(Base.heap, 0, block, HeapRequest(size));
    if (!moved)
        AllocationFailed(size);
    return moved;
}

void FreeBlock(const void* block) {
    if (!block || InConstantData(block))
        return;
    HeapFree(Base.heap, 0, const_cast<void*>(block));
}
