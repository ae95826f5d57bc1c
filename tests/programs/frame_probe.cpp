// A frame program that tests start as a separate process. Its first argument
// names what it does, its second is a file where it leaves marks.
#include "frame/core/frame.h"
#include "frame/core/packed_data.h"
#include "frame/text/text.h"
#include "tests/programs/marks.h"

#include <stdlib.h>
#include <string.h>

static LateBoundEntry ProbeFunctions[] = {
    {"kernel32", "NoSuchFunction", nullptr, nullptr},
    {"", "NoSuchFunction", nullptr, nullptr},
    {"nosuchlibrary.dll", "NoSuchFunction", nullptr, nullptr},
};

const ProgramDescriptor ThisProgram = {ProbeFunctions, 3};

static void CleanupA() { Mark("A"); }
static void CleanupB() { Mark("B"); }
static void CleanupThatExits() {
    Mark("C");
    ExitProgram(5);
}

static void ArrayOf(int32_t count, int32_t index) {
    TextArray array = NewTextArray();
    for (int32_t i = 0; i < count; i++)
        AppendText(&array, "x");
    TextArrayItem(array, index);
}

int32_t ProgramStart() {
    InitializeFrame();
    const char* scenario = __argc > 1 ? __argv[1] : "";
    SetCleanupRoutine(CleanupA);
    SetCleanupRoutine(CleanupB);
    if (strcmp(scenario, "exit") == 0)
        ExitProgram(7);
    if (strcmp(scenario, "exit-from-cleanup") == 0) {
        SetCleanupRoutine(CleanupThatExits);
        ExitProgram(0);
    }
    if (strcmp(scenario, "directory") == 0) {
        char directory[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof directory, directory);
        Mark(directory);
    }
    if (strcmp(scenario, "allocate") == 0)
        AllocateBlock(-1000);
    if (strcmp(scenario, "allocate-unattended") == 0) {
        SendFatalErrorsToDebugger();
        AllocateBlock(-1000);
    }
    if (strcmp(scenario, "index-above") == 0)
        ArrayOf(2, 3);
    if (strcmp(scenario, "index-zero") == 0)
        ArrayOf(3, 0);
    if (strcmp(scenario, "named-function") == 0)
        CallSystemFunction<int(WINAPI*)()>(ProbeFunctions[0]);
    if (strcmp(scenario, "default-function") == 0)
        CallSystemFunction<int(WINAPI*)()>(ProbeFunctions[1]);
    if (strcmp(scenario, "missing-library") == 0)
        CallSystemFunction<int(WINAPI*)()>(ProbeFunctions[2]);
    if (strcmp(scenario, "damaged-packed") == 0) {
        // A compressed chunk whose copy reaches back before the data.
        static const uint8_t kDamaged[] = {0x04, 0xB0, 0x01, 0x41, 0x00, 0x10, 0x41};
        ExpandPacked(kDamaged, sizeof kDamaged, 16);
    }
    if (strcmp(scenario, "short-packed") == 0) {
        // Data that expands to fewer bytes than it should.
        static const uint8_t kShort[] = {0x02, 0x30, 'A', 'B', 'C'};
        ExpandPacked(kShort, sizeof kShort, 16);
    }
    return 0;
}
