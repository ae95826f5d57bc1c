// Stopping the product's running programs before their files are deleted.
#pragma once

#include <stdint.h>
#include <wchar.h>

// How long the stopped programs are waited for, in all.
const uint32_t kProcessEndWait = 5000;

// Stops every running process whose image name is one of the count names
// (whole, without regard to letter case) and whose image file lies inside
// directory, and waits until each has ended, at most kProcessEndWait
// milliseconds in all. Processes of other folders are left alone, and so
// is one whose image file cannot be read. Each is logged.
void StopProcessesInside(const wchar_t* directory, const wchar_t* const* names, int32_t count);
