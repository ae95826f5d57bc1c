// What programs do with their windows: the form, numbers, events and
// properties, and the message loop.
#pragma once

#include "frame/core/frame.h"
#include "frame/ui/form_numbers.h"

struct FormData;  // a program's compiled form (frame/ui/form.h)

// Reads the program's form (ProgramForm, or a form of the caller's) into the
// window templates and hands the exit tidy-up their release; a form that
// cannot be read is a fatal error. A program with windows calls it right
// after InitializeFrame. It starts with ShowFatalErrorsInABox.
void InitializeWindows(const FormData* form);

// From now on the fatal error's report shows in the frame's error box
// (caption 错误, task-modal), unless the program sends it to the debugger
// output (SendFatalErrorsToDebugger). A program whose fatal errors may come
// before its windows, or that has none, calls it for the box. The thread
// that calls it runs the windows: an error met on another disables them
// too.
void ShowFatalErrorsInABox();

// Creates the window of that number from the form, runs its created event
// (and its two load events) and shows it; a window that cannot be
// made is a fatal error.
void LoadFirstWindow(uint32_t window);

// Dispatches messages until the program's last window is gone.
void RunMessageLoop();

// Closes a loaded window as the user's close does: its may-close event
// runs, then the window goes.
void UnloadWindow(uint32_t window);

// How another thread tells a window that something changed: the window's
// notified event then runs on the window's own thread, from its message
// loop. Made on the window's thread while the window is loaded; telling a
// window that has gone does nothing. Telling it again before the event has
// run may run it once for both.
struct WindowNotifier {
    HWND window;
};
WindowNotifier NotifierOf(uint32_t window);
void NotifyWindow(WindowNotifier notifier);

// The properties of every unit; from kFirstKindProperty up are its kind's
// own (frame/ui/form_numbers.h).
enum CommonProperty {
    kPropertyLeft = 0,
    kPropertyTop = 1,
    kPropertyWidth = 2,
    kPropertyHeight = 3,
    kPropertyTag = 4,
    kPropertyVisible = 5,
    kPropertyDisabled = 6,
    kPropertyPointer = 7,
};

// True while the window exists: from its creation until it is destroyed,
// by the user's close or at exit.
bool IsWindowLoaded(uint32_t window);

// Writes a property of a unit. Numeric properties take the number, text
// properties the text; the control keeps its own copy of a text.
void WriteProperty(uint32_t window, uint32_t unit, int32_t property, int32_t value);
void WriteProperty(uint32_t window, uint32_t unit, int32_t property, const char* value);

// Shows a loaded label to screen readers as a progress bar whose value is
// percent (0 to 100); they are told when the percentage changes, and only
// then. Its look is its width, which the program writes as well.
void WriteProgressValue(uint32_t window, uint32_t unit, int32_t percent);

// Replaces a picture of a loaded unit (the window's background picture, a
// picture button's pictures, a label's picture) with a whole BMP file, which
// the control decodes at once, at the display's scale, and does not keep.
void WritePictureProperty(uint32_t window, uint32_t unit, int32_t property, const uint8_t* picture,
                          uint32_t size);

// The picture that the form gave a unit for the property: a whole BMP file
// of *size bytes, the form's own, or null when the unit or picture is
// unknown.
const uint8_t* FormPicture(uint32_t window, uint32_t unit, int32_t property, uint32_t* size);

// Cuts the window's outline from a picture (a whole BMP file): every pixel of
// another colour than the key (0x00BBGGRR) stays. False for an empty or
// undecodable picture, which leaves the outline as it was.
bool SetShapePicture(uint32_t window, uint32_t unit, const uint8_t* picture, int32_t size, uint32_t key);
