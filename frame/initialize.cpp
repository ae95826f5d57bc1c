/*
 * Sets up the process-wide Frame state that the rest of the frame reads. StartFrame has to run
 * first, because InitializeFrame takes the late-bound functions and the form from the descriptor
 * stored there. InitializeFrame then derives the program's directory and name from the module
 * path, makes that directory current and locates the constant data before it reads the window
 * templates.
 */
#include "frame/frame_state.h"
#include "frame/ui/form.h"

#include <ole2.h>
#include <string.h>

FrameState Frame;

void StartFrame(const ProgramDescriptor* program) {
    memset(&Frame, 0, sizeof Frame);
    Frame.program = program;
}

// Splits at the last backslash that is not the trail byte of a double-byte
// character of the system code page.
void SplitModulePath(const char* path, char* directory, char* name) {
    // "C:\tools\app.exe" gives "C:\tools" and "app.exe"; the backslash between them goes to
    // neither.
    const char* lastSeparator = nullptr;
    for (const char* p = path; *p; p++) {
        if (IsDBCSLeadByte(static_cast<BYTE>(*p))) {
            // A lead byte right before the terminating zero has no trail byte; skipping one would
            // carry p past the end.
            if (!p[1])
                break;
            p++;
        } else if (*p == '\\') {
            lastSeparator = p;
        }
    }
    if (!lastSeparator) {
        directory[0] = 0;
        lstrcpynA(name, path, MAX_PATH);
        return;
    }
    size_t length = static_cast<size_t>(lastSeparator - path);
    memcpy(directory, path, length);
    directory[length] = 0;
    lstrcpynA(name, lastSeparator + 1, MAX_PATH);
}

// The constant data is the image's read-only data section: literal texts,
// constant arrays, the form data and its pictures.
void FindConstantData(HMODULE image, const uint8_t** start, const uint8_t** end) {
    *start = *end = nullptr;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(image);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; i++, section++) {
        // Seven bytes take in the zero after the name, so a longer name that merely begins this
        // way does not match.
        if (memcmp(section->Name, ".rdata", 7) == 0) {
            *start = base + section->VirtualAddress;
            *end = *start + section->Misc.VirtualSize;
            return;
        }
    }
}

static void MakeProgramDirectoryCurrent() {
    char directory[MAX_PATH + 1];
    lstrcpynA(directory, Frame.programDirectory, MAX_PATH);
    // "C:" alone names the drive's current directory, not its root.
    size_t length = strlen(directory);
    // A program at "C:\app.exe" arrives here as "C:", its backslash cut off by SplitModulePath.
    if (length == 2 && directory[1] == ':')
        lstrcatA(directory, "\\");
    SetCurrentDirectoryA(directory);
}

void InitializeFrame() {
    Frame.heap = GetProcessHeap();
    // A success must be paired with one OleUninitialize, which RunExitTidyUp makes when this flag
    // is set.
    if (!Frame.oleInitialized)
        Frame.oleInitialized = SUCCEEDED(OleInitialize(nullptr));

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    SplitModulePath(path, Frame.programDirectory, Frame.executableName);
    MakeProgramDirectoryCurrent();

    FindConstantData(GetModuleHandleA(nullptr), &Frame.constantStart, &Frame.constantEnd);

    // A null address is what makes CallSystemFunction bind the entry on its first call.
    for (int32_t i = 0; i < Frame.program->functionCount; i++) {
        Frame.program->functions[i].address = nullptr;
        Frame.program->functions[i].module = nullptr;
    }

    if (!ReadWindowTemplates(Frame.program->form))
        FatalError("载入窗口模板数据段出错!", 0);
}

void SetCleanupRoutine(void (*routine)()) {
    Frame.cleanupRoutine = routine;
}
