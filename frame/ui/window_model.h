// The frame's model of a program's windows: templates read from the form
// data and, while a window is loaded, the working copy of its unit list.
// Frame code only.
#pragma once

#include "frame/ui/form.h"
#include "frame/ui/window.h"

struct ControlKind;  // frame/ui/control_kind.h

// What NotifyWindow posts to a form window.
const UINT kNotifyMessage = WM_APP;

struct EventBinding {
    int32_t event;
    EventHandler handler;  // null: no handler
};

// One unit as the form stores it. While its window is loaded, the working
// copy's units also refer to their live control and pointer cursor.
struct Unit {
    uint32_t number;
    uint32_t kindNumber;
    const ControlKind* kind;  // null: a kind this program does not know
    const char* name;
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    uint32_t container;
    int32_t pointer;  // pointer number
    const char* tag;
    bool tagOwned;  // tag is a heap copy that this unit list owns
    uint32_t flags;
    const EventBinding* events;
    int32_t eventCount;
    const uint8_t* kindBlock;  // the kind's own properties
    uint32_t kindBlockSize;
    HWND control;
    HCURSOR cursor;
};

struct WindowTemplate {
    uint32_t number;
    Unit* units;  // as read; unit 0 is the window's own
    int32_t unitCount;
    Unit* loaded;  // the working copy while the window is loaded, else null
};

// Lookups, null when there is no such thing.
WindowTemplate* FindWindowTemplate(uint32_t number);
// The loaded window whose top-level system window this is.
WindowTemplate* FindLoadedWindow(HWND window);
// The working copy while loaded, else the template's own list.
Unit* CurrentUnits(WindowTemplate* window);
Unit* FindUnit(WindowTemplate* window, uint32_t number);
Unit* FindUnitByControl(WindowTemplate* window, HWND control);
bool AnyWindowLoaded();

// The working copy, made by CreateFormWindow and dropped when the window is
// destroyed.
void MakeWorkingCopy(WindowTemplate* window);
void DropWorkingCopy(WindowTemplate* window);

// Reads the form into the frame's window templates, replacing any read
// before; false when the data is not a readable form (nothing is kept then).
// A program without a form has no templates.
bool ReadWindowTemplates(const FormData* form);
void ReleaseWindowTemplates();

// The reading itself, which keeps nothing: the form's templates in one new
// block that starts with them, their units and event bindings after them
// (the caller releases it with FreeBlock). False when the data is not a
// readable form, and nothing is allocated then.
bool ReadFormTemplates(const FormData* form, WindowTemplate** templates, int32_t* count);

// What the frame does with its windows on a program's behalf; programs go
// through LoadFirstWindow, their handlers and WriteProperty instead.
//
// Creates the window and its controls from the template, hidden; true when
// the window exists. It dispatches no message, so no event is raised
// meanwhile.
bool CreateFormWindow(uint32_t window);
// Runs the handler bound to the unit's event; true when one ran.
bool RaiseEvent(uint32_t window, uint32_t unit, int32_t event);
// The current value of a numeric property, 0 when the unit or property is
// unknown: what a write left, for the frame's tests to read back.
int32_t ReadProperty(uint32_t window, uint32_t unit, int32_t property);

// Told by the window kind when a loaded window's system window is being
// destroyed: drops the working copy, and ends the message loop when it was
// the program's last window (once the loop has said so).
void FormWindowDestroyed(HWND window);

// Told by the message loop as it starts: from then on the destruction of the
// program's last window posts the quit message that ends the loop. Before
// it, a program may close its windows and go on without one.
void QuitWithLastWindow();

