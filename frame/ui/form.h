// A program's compiled form, as tools/form_compiler.py writes it.
#pragma once

#include <stdint.h>

// An event handler of the program: no arguments, no result.
typedef void (*EventHandler)();

// The form data bytes (windows, units, properties, pictures) and the handlers
// that the data's handler references name: a reference is an index into
// handlers, -1 for none. tools/form_compiler.py makes both from a form source.
struct FormData {
    const uint8_t* bytes;
    uint32_t size;
    const EventHandler* handlers;
    int32_t handlerCount;
};

// The form that add_frame_program(... FORM ...) compiles into a program.
extern const FormData ProgramForm;

