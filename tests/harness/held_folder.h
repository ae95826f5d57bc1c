// A folder held as the uninstaller holds its install directory, for tests
// of what the uninstaller does inside it.
#pragma once

#include "frame/core/folder_entries.h"

#include <string>

// Holds folder (InstallDir: its path, name and handle) with selfName as the
// program's own file name, opened with access (kToRemove to remove the
// folder itself too); false when it cannot be opened.
bool HoldInstallFolder(const std::wstring& folder, const std::wstring& selfName, EntryAccess access = kToRead);
