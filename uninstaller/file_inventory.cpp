#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "frame/core/directory_walk.h"
#include "frame/core/system.h"
#include "frame/ui/window.h"
#include "uninstaller/screen_refresh.h"

namespace {

struct Inventory {
    WidePath selfName;
    RefreshClock input;
};

// The walk can take a while: the window stays responsive meanwhile. Input
// is looked for before the first file and then once a screen refresh,
// sooner than anyone can tell; looking before every file would cost the
// walk several times its own time.
void ListFile(DirectoryWalk* walk) {
    Inventory* inventory = static_cast<Inventory*>(walk->context);
    if (RefreshDue(&inventory->input))
        ProcessEvents();
    AddToPathList(&FileList, walk->path.text + walk->belowRoot, walk->path.length - walk->belowRoot);
}

// A subdirectory named exactly like the program, letter case and all, is
// not walked; what it holds goes when the install directory is removed.
bool IsWalked(DirectoryWalk* walk) {
    const WidePath& self = static_cast<Inventory*>(walk->context)->selfName;
    return self.length == 0 || CompareStringOrdinal(walk->path.text + walk->name, -1, self.text, -1, FALSE) != CSTR_EQUAL;
}

// Links to directories are passed over: nothing behind them belongs to
// the product.
const WalkSteps kListing = {ListFile, nullptr, IsWalked, nullptr};

// Only the last byte is looked at, so a name ending in a double-byte
// character whose second byte is a backslash code counts as ending in one
// and gets none; that harms nothing, since the walk converts the directory
// whole, that character with it, and the listed paths are below it.
void EndWithBackslash(Text* directory) {
    Text last = RightText(*directory, 1);
    if (CompareText(last, "\\") != 0) {
        Text extended = JoinTexts(*directory, "\\");
        FreeBlock(*directory);
        *directory = extended;
    }
    FreeBlock(last);
}

}  // namespace

void CollectFiles(Text* directory) {
    EndWithBackslash(directory);
    Inventory inventory = {};
    AppendAnsiToPath(&inventory.selfName, SelfName);
    inventory.input = StartRefreshClock();
    WidePath root = {};
    AppendAnsiToPath(&root, *directory);
    WalkDirectoryTree(root.text, &kListing, &inventory);
    ReleasePath(&root);
    ReleasePath(&inventory.selfName);
}
