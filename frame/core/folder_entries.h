// A folder's entries reached through the folder's own open handle: each is
// opened by its name relative to that handle, never by a path made again
// later (which a link, or a folder renamed meanwhile, could lead
// elsewhere), and never through a link. Whatever a program deletes below a
// folder, it reaches this way.
#pragma once

#include "frame/core/wide_path.h"

#include <windows.h>

// What an entry is opened for: to read it (a folder: to list it), or to
// delete or move it as well.
enum EntryAccess { kToRead, kToRemove };

// What became of opening, deleting or moving one entry.
enum EntryOutcome {
    kEntryDone,       // opened; or deleted, moved
    kEntryMissing,    // there is no entry of that name (any more)
    kEntryElsewhere,  // what the system opened lies elsewhere than the entry's place: a link that it
                      // follows (a file system may show one as a plain entry); left alone
    kEntryFailed,     // the system refused: error says why
};

struct EntryResult {
    EntryOutcome outcome;
    DWORD error;   // the system's error code, for kEntryFailed
    bool pending;  // failed only because the entry, or one inside it, was deleted and waits for
                   // another program to let go of it
    HANDLE handle; // the entry, open, from OpenFolderEntry with kEntryDone; the caller closes it
};

// The name the system gives an open entry, "\\??\\C:\\dir\\name" or
// "\\Device\\HarddiskVolume2\\dir\\name", appended; false when it gives
// none. It names what was opened: where the system followed a link, what
// the link leads to.
bool AppendHandleName(HANDLE entry, WidePath* name);

// Opens the entry name (length characters) of folder, whose handle name
// (AppendHandleName) is folderName, as a folder or not as directory says, a
// link as the link itself. An entry that the system does not name as lying
// right in the folder is not the entry but what a link leads to
// (kEntryElsewhere), and is closed again. With entryName, the entry's own
// handle name is appended to it.
EntryResult OpenFolderEntry(HANDLE folder, const WidePath& folderName, const wchar_t* name, int32_t length,
                            bool directory, EntryAccess access, WidePath* entryName = nullptr);

// Opens the folder at path, which names it as the user or the system gave
// it: its parent as the path leads to it, and the folder in it as
// OpenFolderEntry does, so that a folder that is itself a link is never
// taken for what it leads to. kEntryFailed with ERROR_INVALID_NAME for a
// drive's or a share's root, which has no parent.
EntryResult OpenFolderByPath(const wchar_t* path, EntryAccess access);

// The final path of an open entry, as the system names it in the form of a
// path ("\\?\\C:\\..."), appended to path; false when the system cannot
// tell.
bool AppendFinalPath(HANDLE entry, WidePath* path);

// Whether the open entry is a link (a reparse point: a symbolic link, a
// junction), which is removed as itself and never entered.
bool IsLinkEntry(HANDLE entry);

// Whether two open handles are of the same file.
bool SameEntry(HANDLE a, HANDLE b);

// Whether a read-only entry is deleted too, or meant to stay.
enum ReadOnlyEntries { kLeaveReadOnly, kRemoveReadOnly };

// Deletes an entry opened with kToRemove: it goes when its last handle is
// closed. A folder must be empty. With kRemoveReadOnly a read-only entry has
// the flag cleared first, on this handle, and set again if the deletion
// fails or if other names (hard links) of the same file stay, so that no
// file elsewhere ever keeps a changed attribute.
EntryResult RemoveOpenedEntry(HANDLE entry, ReadOnlyEntries readOnly);

// Opens the entry of folder as OpenFolderEntry does, deletes it and closes
// it: a link goes as the link, what a link leads to never.
EntryResult RemoveFolderEntry(HANDLE folder, const WidePath& folderName, const wchar_t* name, int32_t length,
                              bool directory, ReadOnlyEntries readOnly);

// Moves an entry opened with DELETE access (kToRemove) to target, a full
// path in another folder of the same volume; with replace, a file there
// is replaced, else the move fails with ERROR_ALREADY_EXISTS.
EntryResult MoveOpenedEntry(HANDLE entry, const wchar_t* target, bool replace);
