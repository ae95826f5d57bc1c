// What expanding the uninstaller's packed data costs: at start-up the form
// with its pictures, the shape picture, and a language's set (its patches
// and buttons); on a traditional Chinese or Japanese system the code tables
// of the first conversion. Each expanded as the program does it. Prints
// figures; tools/benchmark.sh runs it.
#include "frame/core/frame.h"
#include "frame/base/packed_data.h"
#include "frame/text/convert_code.h"
#include "frame/ui/form.h"
#include "tests/benchmarks/figures.h"
#include "tests/harness/test_program.h"
#include "uninstaller/artwork_sets.h"
#include "uninstaller/shape_picture.h"

#include <stdio.h>

#include <vector>

namespace {

const int kRuns = 21;

void Expand(const uint8_t* packed, uint32_t packedSize, uint32_t size) {
    FreeBlock(ExpandPacked(packed, packedSize, size));
}

void ExpandSet(const ArtworkSet& set) {
    for (int32_t i = 0; i < set.patchCount; i++) {
        const PackedPicture& patch = set.backgroundPatches[i].picture;
        Expand(patch.bytes, patch.packedSize, patch.size);
    }
    Expand(set.cancel.bytes, set.cancel.packedSize, set.cancel.size);
    Expand(set.confirm.bytes, set.confirm.packedSize, set.confirm.size);
}

template <typename Work>
void Measure(const char* what, uint32_t packed, uint32_t expanded, Work work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; run++) {
        LARGE_INTEGER start = Now();
        work();
        times.push_back(Milliseconds(start, Now()));
    }
    Spread spread = SpreadOf(times);
    printf("%-46s %8u -> %8u bytes %7.2f / %7.2f ms\n", what, packed, expanded, spread.min, spread.median);
}

uint32_t SetSizes(const ArtworkSet& set, bool packed) {
    uint32_t total = packed ? set.cancel.packedSize + set.confirm.packedSize : set.cancel.size + set.confirm.size;
    for (int32_t i = 0; i < set.patchCount; i++) {
        const PackedPicture& patch = set.backgroundPatches[i].picture;
        total += packed ? patch.packedSize : patch.size;
    }
    return total;
}

}  // namespace

int main() {
    StartFrame(&TestProgram);
    InitializeFrame();
    printf("Expansion at start-up (min / median of %d runs):\n", kRuns);
    Measure("the form with its pictures", ProgramForm.packedSize, ProgramForm.size,
            [] { Expand(ProgramForm.bytes, ProgramForm.packedSize, ProgramForm.size); });
    Measure("the shape picture", ShapePicturePackedSize, ShapePictureSize,
            [] { Expand(ShapePicturePacked, ShapePicturePackedSize, ShapePictureSize); });
    Measure("the English set (patches and buttons)", SetSizes(EnglishArtwork, true),
            SetSizes(EnglishArtwork, false), [] { ExpandSet(EnglishArtwork); });
    Measure("the traditional set (patches and buttons)", SetSizes(TraditionalArtwork, true),
            SetSizes(TraditionalArtwork, false), [] { ExpandSet(TraditionalArtwork); });
    // A table is expanded once, on its first use, and kept: one run each.
    printf("First conversion of the title, which expands its tables (one run):\n");
    const char* const title = "柚光视听卸载程序";
    LARGE_INTEGER start = Now();
    FreeBlock(ConvertGbkToBig5(title));
    printf("%-46s %7.2f ms\n", "to BIG5 (the BIG5 table)", Milliseconds(start, Now()));
    start = Now();
    FreeBlock(ConvertGbkToShiftJis(title));
    printf("%-46s %7.2f ms\n", "to Shift-JIS (Shift-JIS, traditional tables)", Milliseconds(start, Now()));
    return 0;
}
