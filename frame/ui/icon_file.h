// The form's window icons: an icon file, as the form stores it, read for
// the size the system wants. Frame code only.
#pragma once

#include "frame/ui/byte_reader.h"

#include <windows.h>

// The image of the file that best fits the system's metrics (SM_CXICON and
// SM_CYICON, say); an empty file gives the program's DEFAULT_ICON resource.
HICON LoadWindowIcon(ByteReader file, int metricX, int metricY);
