// A frame program with the tests' form (tests/forms/test_window.form). Its
// first argument names what it does, its second is a file where its handlers
// leave marks:
//   L the created handler ran        K the button was clicked
//   T the label's text was changed   M the may-close event ran
//   E the message loop returned      C the clean-up routine ran
#include "frame/core/frame.h"
#include "frame/ui/form.h"
#include "frame/ui/window.h"
#include "tests/harness/bmp.h"
#include "tests/programs/marks.h"

#include <string.h>

namespace {

const uint32_t kWindow = 0x52010001;
const uint32_t kTextLabel = 0x16010004;
const int32_t kWidth = 556;
const int32_t kHeight = 334;

// A copy of the compiled form, so that a test can hand the probe a damaged
// one instead.
FormData ProbeForm;

const char* Scenario() {
    return __argc > 1 ? __argv[1] : "";
}

bool Is(const char* scenario) {
    return strcmp(Scenario(), scenario) == 0;
}

void ProbeCleanup() {
    Mark("C");
}

// "damaged-form FILE": the form data is the file's bytes. The frame is not
// initialised yet, so the block comes straight from the system.
void UseDamagedForm(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD size = GetFileSize(file, nullptr);
    uint8_t* bytes = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, size + 1));
    DWORD read = 0;
    ReadFile(file, bytes, size, &read, nullptr);
    CloseHandle(file);
    ProbeForm.bytes = bytes;
    ProbeForm.size = read;
}

// The window's outline: white with pure red corner triangles of three, two
// and one pixels, the red to be cut away.
std::string ShapePicture() {
    return Bmp(kWidth, kHeight, [](int x, int y) {
        int fromLeft = x, fromRight = kWidth - 1 - x;
        int fromTop = y, fromBottom = kHeight - 1 - y;
        int across = fromLeft < fromRight ? fromLeft : fromRight;
        int down = fromTop < fromBottom ? fromTop : fromBottom;
        return across + down < 3 ? RGB(255, 0, 0) : RGB(255, 255, 255);
    });
}

BOOL CALLBACK FindFormWindow(HWND window, LPARAM found) {
    char name[32];
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "WTWindow") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND OwnFormWindow() {
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFormWindow, reinterpret_cast<LPARAM>(&window));
    return window;
}

}  // namespace

const ProgramDescriptor ThisProgram = {nullptr, 0};

void ProbeWindowCreated() {
    Mark("L");
    std::string shape = ShapePicture();
    SetShapePicture(kWindow, kWindowUnit, reinterpret_cast<const uint8_t*>(shape.data()),
                    static_cast<int32_t>(shape.size()), 0x0000FF);
    if (Is("destroy-in-created"))
        DestroyWindow(OwnFormWindow());
    // Closed by the system's close request once the loop runs, unseen.
    if (Is("text-after-close") || Is("width-after-close")) {
        WriteProperty(kWindow, kWindowUnit, kPropertyVisible, 0);
        PostMessageA(OwnFormWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void ProbeMayClose() {
    Mark("M");
}

void ProbeButtonClicked() {
    Mark("K");
}

void ProbeTextClicked() {
    WriteProperty(kWindow, kTextLabel, kTransLabelText, ".");
    Mark("T");
}

int32_t ProgramStart() {
    ProbeForm = ProgramForm;
    if (Is("damaged-form") && __argc > 3)
        UseDamagedForm(__argv[3]);
    InitializeFrame();
    InitializeWindows(&ProbeForm);
    SetCleanupRoutine(ProbeCleanup);
    LoadFirstWindow(kWindow);
    RunMessageLoop();
    Mark("E");
    if (Is("text-after-close"))
        WriteProperty(kWindow, kTextLabel, kTransLabelText, "after");
    if (Is("width-after-close"))
        WriteProperty(kWindow, kTextLabel, kPropertyWidth, 10);
    return 0;
}
