// A program's compiled form, as tools/form_compiler.py writes it.
#pragma once

#include <stdint.h>

// An event handler of the program: no arguments, no result.
typedef void (*EventHandler)();

struct ControlKind;  // one of the frame's control kinds (frame/ui/control_kind.h)

// The form data bytes (windows, units, properties, pictures), the handlers
// that the data's handler references name (a reference is an index into
// handlers, -1 for none) and the control kinds that its units may be of.
// tools/form_compiler.py makes all three from a form source; a program links
// only the kinds that its form names. A packed form (packedSize not 0)
// holds its bytes compressed, packedSize of them, which the frame expands
// to size bytes with expand (ExpandPacked) when it reads the form; only a
// program with a packed form names, and so links, the expansion.
struct FormData {
    const uint8_t* bytes;
    uint32_t size;
    const EventHandler* handlers;
    int32_t handlerCount;
    const ControlKind* const* kinds;
    int32_t kindCount;
    uint32_t packedSize;
    uint8_t* (*expand)(const uint8_t* packed, uint32_t packedSize, uint32_t size);
};

// The form that add_frame_program(... FORM ...) compiles into a program.
extern const FormData ProgramForm;

