// Deleting the listed files, one by one, with their progress.
#pragma once

#include <stdint.h>

// Deletes every file of FileList as far as it can, each through its own
// folder's handle and only if it is still the entry that was listed (a link
// put in its place goes as the link, what a link leads to never), read-only
// files too; reports each one's path below the install directory as it
// goes (work_report.h) and logs each that stays. The installation's marker
// and the program's own file are passed over: they go last of all
// (self_removal.h).
void DeleteListedFiles();

// The percentage shown after the index-th of count files: trunc(index x q)
// with q = 100 / count, each rounded to a double, so that the last of 97
// files shows 99.
int32_t FileProgress(int32_t index, int32_t count);
