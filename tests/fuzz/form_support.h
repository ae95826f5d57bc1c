// What the form targets hand the reader: the frame's kinds by their layouts,
// with nothing to create, and handlers that are distinct values never
// called.
#pragma once

#include "frame/ui/control_kind.h"
#include "frame/ui/kind_layouts.h"

static const ControlKind Kinds[] = {
    {&kWindowLayout, false, nullptr, nullptr, nullptr},
    {&kPictureButtonLayout, false, nullptr, nullptr, nullptr},
    {&kLabelLayout, false, nullptr, nullptr, nullptr},
    {&kTransLabelLayout, false, nullptr, nullptr, nullptr},
};
static const ControlKind* const KindList[] = {&Kinds[0], &Kinds[1], &Kinds[2], &Kinds[3]};
const int32_t kKindCount = 4;

const int32_t kHandlerCount = 16;

inline EventHandler Handler(int32_t index) {
    return reinterpret_cast<EventHandler>(static_cast<uintptr_t>(0x1000 + 16 * index));
}

inline FormData MakeForm(const uint8_t* bytes, uint32_t size) {
    static EventHandler handlers[kHandlerCount];
    for (int32_t i = 0; i < kHandlerCount; i++)
        handlers[i] = Handler(i);
    return FormData{bytes, size, handlers, kHandlerCount, KindList, kKindCount, 0, nullptr};
}
