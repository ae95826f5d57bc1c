#include "uninstaller/file_inventory.h"
#include "frame/core/directory_walk.h"
#include "uninstaller/install_folder.h"

#include <string.h>
#include <wchar.h>

namespace {

struct Listing {
    Inventory* inventory;
    int32_t folder;  // the number of the folder whose files the walk hands on
};

void AddFolder(Listing* listing, HANDLE folder) {
    HANDLE kept = nullptr;
    DuplicateHandle(GetCurrentProcess(), folder, GetCurrentProcess(), &kept, 0, FALSE, DUPLICATE_SAME_ACCESS);
    listing->folder = listing->inventory->folders.length / static_cast<int32_t>(sizeof(HANDLE));
    AppendBytes(&listing->inventory->folders, &kept, sizeof kept);
}

void ListFile(DirectoryWalk* walk) {
    Listing* listing = static_cast<Listing*>(walk->context);
    AddToPathList(&listing->inventory->files, walk->below.text, walk->below.length);
    AppendBytes(&listing->inventory->fileFolders, &listing->folder, sizeof listing->folder);
}

// A folder's files come right after it is entered, before any of its
// subfolders is opened.
bool EnterFolder(DirectoryWalk* walk) {
    const WidePath& self = InstallDir.selfName;
    if (CompareStringOrdinal(walk->below.text + walk->name, -1, self.text, self.length, FALSE) == CSTR_EQUAL)
        return false;
    AddFolder(static_cast<Listing*>(walk->context), walk->entry);
    return true;
}

// Links, and folders that lead elsewhere, hold nothing of the product.
const WalkSteps kListing = {ListFile, nullptr, EnterFolder, nullptr, nullptr, kToRead};

}  // namespace

void CollectFiles(Inventory* inventory) {
    Listing listing = {inventory, 0};
    AddFolder(&listing, InstallDir.handle);
    WalkFolder(InstallDir.handle, &kListing, &listing);
}

int32_t InventoryCount(const Inventory* inventory) {
    return PathListCount(&inventory->files);
}

const wchar_t* InventoryFile(const Inventory* inventory, int32_t index, int32_t* name, HANDLE* folder) {
    const wchar_t* path = PathListItem(&inventory->files, index);
    int32_t number;
    memcpy(&number, inventory->fileFolders.data + (index - 1) * sizeof number, sizeof number);
    memcpy(folder, inventory->folders.data + number * sizeof(HANDLE), sizeof(HANDLE));
    const wchar_t* separator = wcsrchr(path, L'\\');
    *name = separator ? static_cast<int32_t>(separator - path) + 1 : 0;
    return path;
}

void ReleaseInventory(Inventory* inventory) {
    for (int32_t at = 0; at < inventory->folders.length; at += sizeof(HANDLE)) {
        HANDLE folder;
        memcpy(&folder, inventory->folders.data + at, sizeof folder);
        if (folder)
            CloseHandle(folder);
    }
    ReleaseBuffer(&inventory->folders);
    ReleaseBuffer(&inventory->fileFolders);
    ReleasePathList(&inventory->files);
}
