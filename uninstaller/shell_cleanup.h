// The product's shell items: its start-menu folder and desktop shortcut,
// the user's and all users', and its autorun value.
#pragma once

#include "frame/core/wide_path.h"

#include <windows.h>

// Removes the product's start-menu folder and desktop shortcut, the
// current user's and the common ones, and the machine's autorun value,
// each under the product's name (ProductName); nothing else there is
// touched. Each is logged.
void RemoveShellItems();

// Appends the path of the product's item in a special folder to path: the
// folder, a backslash, the product's name (ProductName) and ending (".lnk"
// or nothing). False, with nothing appended, when the folder cannot be
// resolved, so that nothing but the product's own item is ever named.
bool ProductItemPath(int32_t folderId, const wchar_t* ending, WidePath* path);

// Appends the file-system path of a shell special folder (a CSIDL number)
// to path, as the file system names it and without a trailing backslash;
// false, with nothing appended, when the shell cannot resolve it.
bool SpecialFolderPath(int32_t folderId, HWND ownerWindow, WidePath* path);
