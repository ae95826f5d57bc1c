#include "frame/core/packed_data.h"
#include "frame/core/frame.h"

namespace {

// ntdll's RtlDecompressBuffer, in every Windows since NT and in Wine.
typedef LONG(WINAPI* DecompressBuffer)(USHORT format, PUCHAR out, ULONG outSize, PUCHAR in,
                                        ULONG inSize, PULONG outLength);
const USHORT kFormatLznt1 = 2;

DecompressBuffer FindDecompressBuffer() {
    // ntdll is in every process from its first instruction: nothing to load.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    FARPROC address = ntdll ? GetProcAddress(ntdll, "RtlDecompressBuffer") : nullptr;
    return reinterpret_cast<DecompressBuffer>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

uint8_t* ExpandPacked(const uint8_t* packed, uint32_t packedSize, uint32_t size) {
    DecompressBuffer decompress = FindDecompressBuffer();
    void* block = size > 0 && size <= 0x7FFFFFFF ? AllocateBlock(static_cast<int32_t>(size)) : nullptr;
    ULONG length = 0;
    if (!block || !decompress ||
        decompress(kFormatLznt1, static_cast<PUCHAR>(block), size, const_cast<PUCHAR>(packed), packedSize,
                   &length) < 0 ||
        length != size)
        FatalError("程序内置的数据无法解压：程序文件已损坏。", 0);
    return static_cast<uint8_t*>(block);
}
