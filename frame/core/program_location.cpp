#include "frame/core/frame_state.h"
#include "frame/core/system.h"

// Copies, so that callers own what they get; an empty text is null.
Text RunDirectory() {
    return Frame.programDirectory[0] ? CopyText(Frame.programDirectory) : nullptr;
}

Text ExecutableName() {
    return Frame.executableName[0] ? CopyText(Frame.executableName) : nullptr;
}
