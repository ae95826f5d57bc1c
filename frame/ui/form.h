// The window templates that a program's compiled form describes.
#pragma once

#include "frame/frame.h"

// Reads the form into the frame's window templates; false when the data is
// not a readable form. A program without a form has no templates.
bool ReadWindowTemplates(const FormData* form);
void ReleaseWindowTemplates();
