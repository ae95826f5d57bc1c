// The end of the uninstall, done by the program itself before it ends:
// nothing of it is left to a process that outlives it, so a new
// installation made in the same folder right after is never touched.
#pragma once

// How long a folder is waited for whose entries were deleted but are
// still held by another program that let them be deleted (a scanner, an
// indexer): they go when it lets go.
const unsigned kPendingDeletionWaitMs = 5000;

// Removes the product's shell items; moves the program's own file out of
// the install directory, to a name of its own in the temporary folder or
// else beside the install directory (a running program's file can be
// renamed on its volume, never deleted), and has the system delete it at
// the next restart; then removes the installed-programs entries and the
// marker, and everything left in the install directory (read-only files
// too, links as themselves) and the directory itself, all through the
// directory's handle. Where the program's file can go nowhere, the entries
// and the marker stay, so that the installation can be run again. Every
// failure is logged. True when the directory is gone (removed by another
// run meanwhile too).
bool FinishUninstall();
