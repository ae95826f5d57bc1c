// How long ConvertCode takes on texts of the uninstaller's size: mode 6
// searches the Shift-JIS cell table linearly, up to twice per character.
// Prints figures; run by hand (see the README).
#include "frame/core/frame.h"
#include "frame/text/convert_code.h"
#include "tests/harness/test_program.h"

#include <stdio.h>

// Times the whole batch with one clock reading before the loop and one after, so the cost and
// resolution of the counter are spread over the calls. Releasing each result is part of the
// figure. The count must be above zero, as the total is divided by it.
static double MicrosecondsPerCall(const char* text, int32_t mode, int32_t calls) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int32_t i = 0; i < calls; i++)
        FreeBlock(ConvertCode(text, mode));
    QueryPerformanceCounter(&end);
    // The factor 1e6 comes first and turns the ticks into a double, so neither division truncates:
    // 500,000 ticks at 10 MHz over 2000 calls give 25 us.
    return (end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / calls;
}

int main() {
    StartFrame(&TestProgram);
    InitializeFrame();
    struct {
        const char* what;
        const char* text;
        int32_t mode;
    } const runs[] = {
        {"mode 6, the question", "您确定要删除柚光视听么？", 6},
        {"mode 6, 24 characters found in the first search", "影音影音影音影音影音影音影音影音影音影音影音影音", 6},
        {"mode 6, 24 characters never found (two full searches each)",
         "录录录录录录录录录录录录录录录录录录录录录录录录", 6},
        {"mode 1, the question", "您确定要删除柚光视听么？", 1},
        {"mode 7, 24 characters", "\x89\x65\x89\xB9\x89\x65\x89\xB9\x89\x65\x89\xB9\x89\x65\x89\xB9"
                                  "\x89\x65\x89\xB9\x89\x65\x89\xB9\x89\x65\x89\xB9\x89\x65\x89\xB9"
                                  "\x89\x65\x89\xB9\x89\x65\x89\xB9\x89\x65\x89\xB9\x89\x65\x89\xB9", 7},
    };
    // A run that is first to need a table also pays for expanding it; 20 ms of that would add 10
    // us per call.
    for (const auto& run : runs)
        printf("%-62s %3d bytes %10.2f us per call\n", run.what, lstrlenA(run.text),
               MicrosecondsPerCall(run.text, run.mode, 2000));
    return 0;
}
