// The switch that makes the uninstall unattended.
#pragma once

// Whether the command line (the program's path first) holds /S, in either
// letter case, as an argument of its own, alone or among others.
bool HasSilentSwitch(const char* commandLine);
