// Folders that the system or the machine's users depend on: an install
// directory that is one of them, or holds one, is never uninstalled, since
// the uninstall empties and removes the whole directory.
#pragma once

#include <wchar.h>

// True when the directory, given as the program's path names it and
// resolved as its handle names it (its final path), is a drive's or a
// network share's root, or is or holds one of the machine's shared
// folders: the Windows, system and Fonts directories, both Program Files
// and Common Files folders, ProgramData, the profiles' folder and Public,
// the user's profile, Desktop, Documents, Downloads, Music, Pictures,
// Videos, Favorites, Saved Games, Links, Contacts, Searches, AppData
// (Roaming, Local and LocalLow), Start Menu, Programs and Startup (the
// user's and the common ones), the temporary folder; and every profile that
// the system lists, and the Default profile, with the shell's folders
// inside each where Windows makes them.
bool IsSharedFolder(const wchar_t* given, const wchar_t* resolved);

// True when directory is folder or holds it. Both are compared whole,
// component by component and without regard to letter case, as given and
// with long names and links resolved where the system can resolve them; a
// trailing backslash does not count.
bool HoldsFolder(const wchar_t* directory, const wchar_t* folder);
