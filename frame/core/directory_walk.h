// One walk through a folder tree, through the folders' own handles
// (frame/core/folder_entries.h): whatever a program lists, empties or
// removes below a folder, it finds this way. Each folder is opened by its
// name relative to the handle of the folder that holds it and is held while
// it is walked, so a folder renamed or swapped for a link meanwhile never
// leads the walk elsewhere. The walk keeps its own stack on the heap: its
// depth is bounded by the file system, not by the thread's stack.
#pragma once

#include "frame/core/folder_entries.h"
#include "frame/text/text_buffer.h"

struct DirectoryWalk;

// What a walk does with what it finds; a step left null does nothing (and
// every folder is entered).
struct WalkSteps {
    // An entry that is not a folder, as its folder lists it; the walk does
    // not open it.
    void (*file)(DirectoryWalk* walk);
    // A folder that is a link (a junction, a symbolic link): opened as the
    // link itself (walk->entry), never entered.
    void (*link)(DirectoryWalk* walk);
    // A folder, opened (walk->entry): true to walk through it, and then to
    // leave it.
    bool (*enter)(DirectoryWalk* walk);
    // A folder whose entries have all been walked; walk->entry still open.
    void (*leave)(DirectoryWalk* walk);
    // A folder that the walk could not open, or that leads elsewhere:
    // walk->opened says which. It is neither entered nor touched.
    void (*unopened)(DirectoryWalk* walk);
    // How folders are opened: to list them, or to remove them too.
    EntryAccess access;
};

struct DirectoryWalk {
    // The entry's path below the root (codecs\\h264.ax). It grows by one
    // name as the walk goes down and is cut back as it comes up.
    WidePath below;
    int32_t name;         // where the entry's own name begins in below
    DWORD attributes;     // the entry's, as its folder lists it
    HANDLE folder;        // the folder that holds the entry, open
    WidePath folderName;  // the system's name of that folder (AppendHandleName)
    HANDLE entry;         // a folder's own handle (link, enter, leave); null for a file
    EntryResult opened;   // for unopened: why
    const WalkSteps* steps;
    void* context;        // the walker's own
    // The walk's own: the subfolders still to come, level by level, the
    // levels being walked, the listing of the current one, and the name of
    // the folder last opened.
    WidePath waiting;
    TextBuffer levels;
    void* listing;
    WidePath openedName;
};

// Walks the tree below root, a folder held open (FILE_LIST_DIRECTORY),
// depth first: a folder's files as the file system lists them, then each
// of its subfolders in that order, whole. "." and ".." are no entries. A
// folder's entries are listed whole before any of its subfolders is
// opened, so a folder may be emptied as it is walked; one that cannot be
// listed has no entries. False, with nothing walked, when root's final
// path cannot be read.
bool WalkFolder(HANDLE root, const WalkSteps* steps, void* context);
