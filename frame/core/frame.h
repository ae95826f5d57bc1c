// The application frame's core: start-up, late binding and, from the base
// beneath it, the heap, the fatal error and the endings. Windows are the
// ui's (frame/ui/window.h), texts the texts' (frame/text/text.h).
#pragma once

#include "frame/base/exit.h"
#include "frame/base/heap.h"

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

// What a program hands the frame besides its start routine. The program's
// constant data is the read-only data of its executable image; the frame
// finds it there itself.
struct ProgramDescriptor {
    LateBoundEntry* functions;
    int32_t functionCount;
};

// Supplied by each program.
extern const ProgramDescriptor ThisProgram;
int32_t ProgramStart();

// Lets the system load DLLs by name from its own directory only, never from
// the program's folder (where anyone may have put a DLL of that name beside
// a program that runs with administrator rights). The start-up code calls it
// before anything else.
void RestrictDllSearch();

// Creates the frame state for a program; the start-up code calls it before
// ProgramStart (tests call it for a descriptor of their own).
void StartFrame(const ProgramDescriptor* program);

// Takes the heap, initialises OLE, makes the program's directory current and
// unbinds the program's late-bound functions. A program with windows goes on
// with InitializeWindows (frame/ui/window.h).
void InitializeFrame();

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
