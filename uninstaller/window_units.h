// The uninstaller's window and its controls, by the numbers of its form
// (uninstaller/forms/uninstaller.form, whose constants the build writes into
// uninstaller_units.h), and the properties it writes.
#pragma once

#include "frame/ui/window.h"
#include "uninstaller/forms/uninstaller_units.h"

// The window's title and the labels' texts: one number for both kinds.
const int32_t kTextProperty = kWindowTitle;
static_assert(kTransLabelText == kTextProperty, "a TransLabel's text has the number of a window's title");
// The window's start position; writing kMinimised to a shown window
// minimises it.
const int32_t kStartPositionProperty = kWindowStartPosition;
const int32_t kMinimised = kStartMinimised;
