// Listing the installation's files before they are deleted.
#pragma once

#include "frame/core/wide_path.h"

#include <windows.h>

// Every file of a folder tree, each with the folder that holds it: the
// folders are held open from the listing on, so that each file is deleted
// through its own folder's handle, never by its listed path.
struct Inventory {
    PathList files;          // each file's path below the listed folder: codecs\h264.ax
    TextBuffer fileFolders;  // for each file, an int32_t: the number of its folder in folders
    TextBuffer folders;      // the folders' handles, the listed folder's own first
};

// Adds every file below the install folder (held, InstallDir) to
// inventory, depth first: the files of a folder as the file system lists
// them, then each of its subfolders in turn. Links are not followed. A
// subfolder named exactly like the program's own file is not walked; what
// it holds goes when the install folder is removed.
void CollectFiles(Inventory* inventory);

int32_t InventoryCount(const Inventory* inventory);
// The index-th file, from 1: its path below the folder, its name's start in
// that path, and the handle of the folder that holds it (still the
// inventory's).
const wchar_t* InventoryFile(const Inventory* inventory, int32_t index, int32_t* name, HANDLE* folder);

void ReleaseInventory(Inventory* inventory);
