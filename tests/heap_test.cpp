// The frame's heap blocks and the constant data they must leave alone.
#include "frame/core/frame.h"
#include "frame/base/base_state.h"
#include "tests/harness/import_patch.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

const char kLiteral[] = "0123456789";
const char* const kProductName = "柚光视听";

// The blocks that the program's code handed the system's HeapFree, while
// it is watched.
decltype(&HeapFree) SystemHeapFree;
const void* Watched[3];
int WatchedFrees;

BOOL WINAPI WatchingHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
    for (const void* watched : Watched)
        WatchedFrees += block && block == watched;
    return SystemHeapFree(heap, flags, block);
}

}  // namespace

// Wine's HeapFree of a block that is not the heap's only returns FALSE, so
// the test watches the call itself.
TEST(Heap, ReleasingConstantDataNeverCallsTheSystemHeap) {
    void* block = AllocateBlock(8);
    Watched[0] = kLiteral;
    Watched[1] = kProductName;
    Watched[2] = block;
    WatchedFrees = 0;
    {
        ImportPatch patch("kernel32.dll", "HeapFree", WatchingHeapFree);
        ASSERT_TRUE(patch.Patched());
        SystemHeapFree = patch.Original<decltype(&HeapFree)>();
        FreeBlock(nullptr);
        FreeBlock(kLiteral);
        FreeBlock(kProductName);
        EXPECT_EQ(WatchedFrees, 0);
        // The watch sees the frame's calls: a heap block does reach it.
        FreeBlock(block);
        EXPECT_EQ(WatchedFrees, 1);
    }
    EXPECT_STREQ(kLiteral, "0123456789");
}

TEST(Heap, BlocksHaveExactlyTheRequestedSize) {
    void* block = AllocateBlock(13);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, block), 13u);
    block = ResizeBlock(block, 5000);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, block), 5000u);
    FreeBlock(block);
}

TEST(Heap, ResizeKeepsTheContents) {
    char* block = static_cast<char*>(AllocateBlock(4));
    memcpy(block, "abcd", 4);
    block = static_cast<char*>(ResizeBlock(block, 100000));
    EXPECT_EQ(memcmp(block, "abcd", 4), 0);
    block = static_cast<char*>(ResizeBlock(block, 2));
    EXPECT_EQ(memcmp(block, "ab", 2), 0);
    FreeBlock(block);
}

TEST(Heap, ResizeOfNullAllocates) {
    void* block = ResizeBlock(nullptr, 21);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, block), 21u);
    FreeBlock(block);
}

TEST(Heap, ResizeOfConstantDataCopiesIntoANewBlock) {
    char* copy = static_cast<char*>(ResizeBlock(const_cast<char*>(kLiteral), 4));
    EXPECT_NE(copy, kLiteral);
    EXPECT_EQ(memcmp(copy, "0123", 4), 0);
    FreeBlock(copy);
    EXPECT_STREQ(kLiteral, "0123456789");
}

// A constant block near the end of the constant data: only the bytes up to
// that end are copied.
TEST(Heap, ResizeOfConstantDataCopiesNoFurtherThanItsEnd) {
    uint8_t* nearEnd = const_cast<uint8_t*>(Base.constantEnd - 3);
    uint8_t* copy = static_cast<uint8_t*>(ResizeBlock(nearEnd, 64 * 1024));
    EXPECT_NE(copy, nearEnd);
    EXPECT_EQ(memcmp(copy, nearEnd, 3), 0);
    FreeBlock(copy);
}
