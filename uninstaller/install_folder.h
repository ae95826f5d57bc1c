// The folder the program stands in, which the uninstall empties and
// removes: its place, read once from the program's own path (UTF-16, exact,
// of any length), and from the checks before the uninstall on, the folder
// itself, held open until the program ends. Everything the uninstall
// deletes in it is reached through that handle.
#pragma once

#include "frame/core/folder_entries.h"

struct InstallFolder {
    WidePath path;      // as the system named it, with one backslash at its end: C:\Program Files\柚光视听\ .
    WidePath selfName;  // the program's own file name
    HANDLE program;     // the program's own file, opened as the program starts; null if it could not be
    HANDLE handle;      // the folder, held from the checks on; null before
    WidePath name;      // the system's name of the held folder (AppendHandleName)
};

extern InstallFolder InstallDir;

// Reads InstallDir's path and selfName from the program's own path and
// opens the program's file; false when the system gave no path.
bool ReadInstallFolder();

// How the checks before the uninstall ended.
enum FolderCheck {
    kFolderHeld,        // the folder is held, and holds an installation
    kFolderNotHeld,     // the program's path could not be read, or the folder could not be opened as the
                        // one the program stands in (a link, or a folder swapped in since it started)
    kFolderShared,      // it is, or holds, a folder that the system or the users share
    kNoInstallation,    // it holds no npygplug.dll
};

// The checks, before anything changes: the folder is opened (a link as
// itself, never what it leads to) and checked through its handle: a folder,
// no link, the one that holds the program's own file, no shared folder (on
// its final path too), holding the marker. Each refusal is logged. The
// program's current directory leaves the folder first, as a folder that is
// a process's current directory cannot be removed.
FolderCheck CheckInstallFolder();

void ReleaseInstallFolder();
