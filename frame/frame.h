// The application frame: start-up, heap, late binding, exit and fatal errors.
#pragma once

#include <windows.h>
#include <stdint.h>

// A system function that a program declares for itself and that is bound by
// name on its first call. An empty library name makes the frame search its
// default libraries.
struct LateBoundEntry {
    const char* library;
    const char* function;
    FARPROC address;  // null until bound
    HMODULE module;   // the library that binding loaded
};

struct FormData;  // a program's compiled form (frame/ui/form.h)

// What a program hands the frame besides its start routine. The program's
// constant data is the read-only data of its executable image; the frame
// finds it there itself.
struct ProgramDescriptor {
    LateBoundEntry* functions;
    int32_t functionCount;
    const FormData* form;
};

// Supplied by each program.
extern const ProgramDescriptor ThisProgram;
int32_t ProgramStart();

// Creates the frame state for a program; the start-up code calls it before
// ProgramStart (tests call it for a descriptor of their own).
void StartFrame(const ProgramDescriptor* program);

void InitializeFrame();
void SetCleanupRoutine(void (*routine)());
// Creates the window of that number from the form, runs its created event
// and shows it; a window that cannot be made is a fatal error.
void LoadFirstWindow(uint32_t window);
// Dispatches messages until the program's last window is gone.
void RunMessageLoop();
[[noreturn]] void ExitProgram(int32_t code);
// Reports the error in a message box and ends the program with -1, its
// clean-up routine skipped.
[[noreturn]] void FatalError(const char* message, int32_t code);
// From now on FatalError writes its report to the debugger output instead
// of a box: for a program that runs unattended, with nobody to press OK.
void SendFatalErrorsToDebugger();

void* AllocateBlock(int32_t size);
void* ResizeBlock(void* block, int32_t size);
void FreeBlock(const void* block);

// Binds the entry if it is not bound yet and returns its address; a function
// that cannot be found is a fatal error.
FARPROC BindSystemFunction(LateBoundEntry* entry);

// Calls the entry's function with the caller's arguments, in the calling
// convention of the function type Fn, and returns its result untouched:
//   CallSystemFunction<decltype(&ShellExecuteA)>(entry, ...)
template <typename Fn, typename... Args>
inline auto CallSystemFunction(LateBoundEntry& entry, Args... args) {
    FARPROC address = entry.address ? entry.address : BindSystemFunction(&entry);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address))(args...);
}
