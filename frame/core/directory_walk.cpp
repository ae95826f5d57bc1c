#include "frame/core/directory_walk.h"

#include <string.h>

namespace {

// A subfolder waits as its attributes, in two characters' room, and its
// name with its zero.
const int32_t kAttributeRoom = sizeof(DWORD) / sizeof(wchar_t);

// One batch of a folder's entries; a folder lists in as many as it needs.
const int32_t kListingSize = 64 * 1024;

// A folder being walked, held open until it is left.
struct Level {
    HANDLE folder;
    int32_t belowLength;   // below's length at the folder's own place
    int32_t name;          // where its name begins in below
    DWORD attributes;      // as its parent listed it
    int32_t nameLength;    // folderName's length while it is the folder being walked
    int32_t firstWaiting;  // its subfolders in walk->waiting, from here on
    int32_t nextWaiting;
};

bool IsDotOrDotDot(const wchar_t* name, int32_t length) {
    return name[0] == L'.' && (length == 1 || (length == 2 && name[1] == L'.'));
}

void Step(DirectoryWalk* walk, void (*step)(DirectoryWalk*)) {
    if (step)
        step(walk);
}

Level* Top(DirectoryWalk* walk) {
    return reinterpret_cast<Level*>(walk->levels.data + walk->levels.length - sizeof(Level));
}

void SetBelow(DirectoryWalk* walk, int32_t folderLength, const wchar_t* name, int32_t length) {
    CutPath(&walk->below, folderLength);
    if (folderLength > 0)
        AppendToPath(&walk->below, L"\\", 1);
    walk->name = walk->below.length;
    AppendToPath(&walk->below, name, length);
}

// A level's files are handed on as the folder lists them; its subfolders
// wait, by name, until the listing is done.
void ListLevel(DirectoryWalk* walk, HANDLE folder, int32_t belowLength) {
    auto* listing = static_cast<char*>(walk->listing);
    FILE_INFO_BY_HANDLE_CLASS batch = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder, batch, listing, kListingSize)) {
        batch = FileIdBothDirectoryInfo;
        for (const char* at = listing;;) {
            auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            int32_t length = static_cast<int32_t>(entry->FileNameLength / sizeof(wchar_t));
            if (!IsDotOrDotDot(entry->FileName, length)) {
                if (entry->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    AppendToPath(&walk->waiting, reinterpret_cast<const wchar_t*>(&entry->FileAttributes),
                                 kAttributeRoom);
                    AppendToPath(&walk->waiting, entry->FileName, length);
                    AppendToPath(&walk->waiting, L"", 1);
                } else {
                    SetBelow(walk, belowLength, entry->FileName, length);
                    walk->attributes = entry->FileAttributes;
                    walk->folder = folder;
                    walk->entry = nullptr;
                    Step(walk, walk->steps->file);
                }
            }
            if (!entry->NextEntryOffset)
                break;
            at += entry->NextEntryOffset;
        }
    }
}

// The folder named folderName becomes the one walked.
void Push(DirectoryWalk* walk, HANDLE folder, DWORD attributes) {
    Level level = {folder,          walk->below.length,    walk->name, attributes, walk->folderName.length,
                   walk->waiting.length, walk->waiting.length};
    AppendBytes(&walk->levels, &level, sizeof level);
    ListLevel(walk, folder, level.belowLength);
}

// The next subfolder of the top level: opened through the level's handle
// and handed to the steps; entered, it becomes the top level.
void OpenNext(DirectoryWalk* walk) {
    Level* top = Top(walk);
    HANDLE folder = top->folder;
    int32_t at = top->nextWaiting;
    DWORD attributes;
    memcpy(&attributes, walk->waiting.text + at, sizeof attributes);
    at += kAttributeRoom;
    const wchar_t* name = walk->waiting.text + at;
    int32_t length = static_cast<int32_t>(wcslen(name));
    top->nextWaiting = at + length + 1;
    SetBelow(walk, top->belowLength, name, length);
    walk->attributes = attributes;
    walk->folder = folder;
    walk->entry = nullptr;
    CutPath(&walk->openedName, 0);
    walk->opened =
        OpenFolderEntry(folder, walk->folderName, name, length, true, walk->steps->access, &walk->openedName);
    if (walk->opened.outcome != kEntryDone) {
        Step(walk, walk->steps->unopened);
        return;
    }
    walk->entry = walk->opened.handle;
    if (IsLinkEntry(walk->entry)) {
        Step(walk, walk->steps->link);
    } else if (!walk->steps->enter || walk->steps->enter(walk)) {
        // Its name is its folder's, a backslash and one more.
        CutPath(&walk->folderName, 0);
        AppendToPath(&walk->folderName, walk->openedName.text, walk->openedName.length);
        Push(walk, walk->entry, attributes);
        return;
    }
    CloseHandle(walk->entry);
    walk->entry = nullptr;
}

// The top level is done: its handle goes after its leave step (the root's,
// the caller's, stays).
void Pop(DirectoryWalk* walk) {
    Level level = *Top(walk);
    walk->levels.length -= sizeof(Level);
    CutPath(&walk->waiting, level.firstWaiting);
    if (walk->levels.length == 0)
        return;
    CutPath(&walk->below, level.belowLength);
    CutPath(&walk->folderName, Top(walk)->nameLength);
    walk->name = level.name;
    walk->attributes = level.attributes;
    walk->folder = Top(walk)->folder;
    walk->entry = level.folder;
    Step(walk, walk->steps->leave);
    CloseHandle(level.folder);
    walk->entry = nullptr;
}

}  // namespace

bool WalkFolder(HANDLE root, const WalkSteps* steps, void* context) {
    DirectoryWalk walk = {};
    if (!AppendHandleName(root, &walk.folderName))
        return false;
    walk.steps = steps;
    walk.context = context;
    walk.listing = AllocateBlock(kListingSize);
    Push(&walk, root, 0);
    while (walk.levels.length > 0) {
        if (Top(&walk)->nextWaiting < walk.waiting.length)
            OpenNext(&walk);
        else
            Pop(&walk);
    }
    FreeBlock(walk.listing);
    ReleaseBuffer(&walk.levels);
    ReleasePath(&walk.waiting);
    ReleasePath(&walk.below);
    ReleasePath(&walk.folderName);
    ReleasePath(&walk.openedName);
    return true;
}
