// A frame program that tests start as a separate process. Its first argument
// names what it does, its second is a file where it leaves marks.
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "frame/base/packed_data.h"
#include "frame/text/text.h"
#include "frame/ui/window.h"
#include "tests/programs/marks.h"

#include <stdlib.h>
#include <string.h>

static LateBoundEntry ProbeFunctions[] = {
    {"kernel32", "NoSuchFunction", nullptr, nullptr},
    {"", "NoSuchFunction", nullptr, nullptr},
    {"nosuchlibrary.dll", "NoSuchFunction", nullptr, nullptr},
};

const ProgramDescriptor ThisProgram = {ProbeFunctions, 3};

// Loaded on their first call, from tests/programs/missing_*.def: the first
// DLL does not exist, shell32 has no such function.
extern "C" int NoSuchLibraryFunction();
extern "C" int NoSuchShellFunction();

static void CleanupA() { Mark("A"); }
static void CleanupB() { Mark("B"); }
static void CleanupThatExits() {
    Mark("C");
    ExitProgram(5);
}

// A report that meets the fault it reports: memory exhausted.
static void ReportThatFails(const char*, int32_t) {
    Mark("R");
    AllocateBlock(-1000);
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
    // A program without windows, which has not asked for the box.
    if (strcmp(scenario, "allocate-without-box") == 0)
        AllocateBlock(-1000);
    ShowFatalErrorsInABox();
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
    if (strcmp(scenario, "start-paths") == 0) {
        static const wchar_t* const kTyped[] = {L"u.log", L"..\\logs\\u.log", L"D:\\My Logs\\u.log"};
        for (const wchar_t* path : kTyped) {
            WidePath full = {};
            bool made = PathFromStartDirectory(path, &full);
            char bytes[MAX_PATH * 2] = {};
            WideCharToMultiByte(CP_ACP, 0, made ? full.text : L"<none>", -1, bytes, sizeof bytes, nullptr, nullptr);
            ReleasePath(&full);
            Mark(bytes);
            Mark("|");
        }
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
    if (strcmp(scenario, "fatal-while-reporting") == 0) {
        SetFatalErrorEnding(1603, ReportThatFails);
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
    if (strcmp(scenario, "delay-loaded-library") == 0)
        NoSuchLibraryFunction();
    if (strcmp(scenario, "delay-loaded-function") == 0)
        NoSuchShellFunction();
    // "ABCABCABCABCABCA" as tools/packing.py packs it.
    static const uint8_t kPacked[] = {0x00, 0x00, 0x20, 0x91, 0x26, 0x98, 0x1A, 0x31,
                                      0x37, 0x1F, 0xFF, 0xFF, 0x9C, 0x3E, 0x00, 0x00};
    if (strcmp(scenario, "damaged-packed") == 0) {
        uint8_t damaged[sizeof kPacked];
        memcpy(damaged, kPacked, sizeof kPacked);
        damaged[7] ^= 0x40;
        ExpandPacked(damaged, sizeof damaged, 16);
    }
    if (strcmp(scenario, "short-packed") == 0) {
        // Data that expands to fewer bytes than it should.
        ExpandPacked(kPacked, sizeof kPacked, 17);
    }
    return 0;
}
