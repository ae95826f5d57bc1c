// The uninstaller's global values, read once at start and released at its
// end.
#pragma once

#include "frame/core/wide_path.h"
#include "uninstaller/file_inventory.h"
#include "uninstaller/install_folder.h"

extern uint32_t LocaleId;      // the system default locale
extern uint32_t AnsiCodePage;  // the system's ANSI code page
// The product's name as the system's locale names the product's shell
// items and its Run value (Localize), in UTF-16.
extern WidePath ProductName;
// The system's temporary folder, full and with a backslash at its end.
extern WidePath TemporaryFolder;
// Every file of the installation, listed before the deletion.
extern Inventory FileList;

// Reads the machine's locale and code page, the product's name for it, the
// temporary folder and the program's place (InstallDir).
void ReadMachineAndPlace();

// Releases the globals.
void ReleaseGlobals();
