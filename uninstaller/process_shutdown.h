// Stopping the product's running programs before their files are deleted.
#pragma once

#include "frame/text/text.h"

// The id of the first process in a fresh snapshot whose image name begins
// with name, letter case ignored; 0 when there is none.
uint32_t FindProcessId(const char* name);
// Terminates the process; true when it was terminated. Does not wait for it.
bool KillProcess(uint32_t processId);
