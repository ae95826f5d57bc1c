#include "uninstaller/self_removal.h"
#include "frame/core/directory_walk.h"
#include "frame/core/system.h"
#include "uninstaller/globals.h"
#include "uninstaller/installed_programs.h"
#include "uninstaller/product_tables.h"
#include "uninstaller/shell_cleanup.h"
#include "uninstaller/uninstall_log.h"

#include <wchar.h>

namespace {

// A new name of the system's making in folder (a full path ending in a
// backslash), which the program's file then takes; the error of the step
// that failed otherwise.
EntryResult MoveInto(HANDLE self, const wchar_t* folder, WidePath* moved) {
    wchar_t name[MAX_PATH];
    if (!GetTempFileNameW(folder, L"ygu", 0, name)) {
        EntryResult failed = {kEntryFailed, GetLastError(), false, nullptr};
        return failed;
    }
    EntryResult result = MoveOpenedEntry(self, name, true);
    if (result.outcome == kEntryDone)
        AppendToPath(moved, name, lstrlenW(name));
    else
        DeleteFileW(name);
    return result;
}

// The temporary folder first; else the folder that holds the install
// directory, on the same volume whatever the temporary folder's is.
bool MoveOut(HANDLE self, WidePath* moved) {
    EntryResult toTemporary = {kEntryFailed, ERROR_PATH_NOT_FOUND, false, nullptr};
    if (TemporaryFolder.length > 0)
        toTemporary = MoveInto(self, TemporaryFolder.text, moved);
    if (toTemporary.outcome == kEntryDone)
        return true;
    WidePath parent = {};
    int32_t end = LengthWithoutTrailingSeparators(InstallDir.path.text, InstallDir.path.length, 0);
    while (end > 0 && InstallDir.path.text[end - 1] != L'\\')
        end--;
    AppendToPath(&parent, InstallDir.path.text, end);
    EntryResult beside = {kEntryFailed, ERROR_PATH_NOT_FOUND, false, nullptr};
    if (end > 0)
        beside = MoveInto(self, parent.text, moved);
    if (beside.outcome != kEntryDone)
        Log("the program's own file could not be moved out of the install directory: to ", TemporaryFolder.text,
            " (error ", Decimal(toTemporary.error).text, "), beside it to ", parent.text, " (error ",
            Decimal(beside.error).text, "): the installation is kept for another run");
    ReleasePath(&parent);
    return beside.outcome == kEntryDone;
}

bool ProgramFileGone() {
    EntryResult self = OpenFolderEntry(InstallDir.handle, InstallDir.name, InstallDir.selfName.text,
                                       InstallDir.selfName.length, false, kToRead);
    if (self.outcome == kEntryDone)
        CloseHandle(self.handle);
    return self.outcome == kEntryMissing;
}

// True when the program's file is out of the install directory: moved now,
// or gone already (another run of the same installation moved it, before
// this one opened it or since).
bool MoveProgramOut() {
    EntryResult self = OpenFolderEntry(InstallDir.handle, InstallDir.name, InstallDir.selfName.text,
                                       InstallDir.selfName.length, false, kToRemove);
    if (self.outcome == kEntryMissing) {
        Log("the program's own file is no longer in the install directory");
        return true;
    }
    if (self.outcome != kEntryDone) {
        Log("the program's own file could not be opened to be moved out (error ", Decimal(self.error).text,
            "): the installation is kept for another run");
        return false;
    }
    WidePath moved = {};
    bool out = MoveOut(self.handle, &moved);
    CloseHandle(self.handle);
    if (!out && ProgramFileGone()) {
        Log("the program's own file is no longer in the install directory: another run moved it meanwhile");
        out = true;
    } else if (out) {
        bool later = MoveFileExW(moved.text, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
        Log("the program's own file moved to ", moved.text,
            later ? ", to be deleted at the next restart" : ", which could not be marked for deletion at the next restart");
    }
    ReleasePath(&moved);
    return out;
}

// The last change of all to the installation: until it goes, a second run
// finds the installation and finishes what a stopped one left.
void RemoveMarker() {
    EntryResult result = RemoveFolderEntry(InstallDir.handle, InstallDir.name, kMarkerFile,
                                           static_cast<int32_t>(wcslen(kMarkerFile)), false, kRemoveReadOnly);
    if (result.outcome == kEntryDone)
        Log("installation marker removed: ", InstallDir.path.text, kMarkerFile);
    else if (result.outcome == kEntryMissing)
        Log("installation marker already removed: ", InstallDir.path.text, kMarkerFile);
    else
        Log("not deleted: ", InstallDir.path.text, kMarkerFile, " (error ", Decimal(result.error).text, ")");
}

// What one walk over what is left could not remove, each with its reason,
// for the log of the last walk.
struct Leftovers {
    PathList below;         // each entry's path below the install directory
    TextBuffer results;     // an EntryResult for each
    int32_t pending;        // those that only wait for another program to let go
};

void Note(DirectoryWalk* walk, const EntryResult& result) {
    if (result.outcome == kEntryDone || result.outcome == kEntryMissing)
        return;
    Leftovers* left = static_cast<Leftovers*>(walk->context);
    AddToPathList(&left->below, walk->below.text, walk->below.length);
    AppendBytes(&left->results, &result, sizeof result);
    left->pending += result.pending;
}

// What the deletion of the listed files left: files that were in use, what
// the inventory does not list.
void DeleteLeft(DirectoryWalk* walk) {
    Note(walk, RemoveFolderEntry(walk->folder, walk->folderName, walk->below.text + walk->name,
                                 walk->below.length - walk->name, false, kRemoveReadOnly));
}

// A link (as itself), or a folder emptied by the walk.
void RemoveLeft(DirectoryWalk* walk) {
    Note(walk, RemoveOpenedEntry(walk->entry, kRemoveReadOnly));
}

void NoteUnopened(DirectoryWalk* walk) {
    Note(walk, walk->opened);
}

const WalkSteps kRemoval = {DeleteLeft, RemoveLeft, nullptr, RemoveLeft, NoteUnopened, kToRemove};

void LogLeftovers(const Leftovers& left) {
    for (int32_t i = 1; i <= PathListCount(&left.below); i++) {
        EntryResult result;
        CopyMemory(&result, left.results.data + (i - 1) * sizeof result, sizeof result);
        const wchar_t* below = PathListItem(&left.below, i);
        if (result.outcome == kEntryElsewhere)
            Log("left: ", InstallDir.path.text, below, ": it leads outside the install directory (a link)");
        else
            Log("not removed: ", InstallDir.path.text, below, " (error ", Decimal(result.error).text, ")");
    }
}

void ReleaseLeftovers(Leftovers* left) {
    ReleasePathList(&left->below);
    ReleaseBuffer(&left->results);
    left->pending = 0;
}

// Walks what is left and removes the directory; where all that keeps it is
// deleted already and only waits for another program to let go, again
// until kPendingDeletionWaitMs have passed.
bool RemoveWhatIsLeft() {
    DWORD start = GetTickCount();
    for (;;) {
        Leftovers left = {};
        WalkFolder(InstallDir.handle, &kRemoval, &left);
        EntryResult root = RemoveOpenedEntry(InstallDir.handle, kRemoveReadOnly);
        bool waiting = root.outcome == kEntryFailed && root.pending &&
                       left.pending == PathListCount(&left.below) && GetTickCount() - start < kPendingDeletionWaitMs;
        if (!waiting) {
            LogLeftovers(left);
            ReleaseLeftovers(&left);
            if (root.outcome == kEntryDone) {
                Log("install directory removed: ", InstallDir.path.text);
                return true;
            }
            Log("install directory not removed: ", InstallDir.path.text, " (error ", Decimal(root.error).text, ")");
            return false;
        }
        ReleaseLeftovers(&left);
        Sleep(100);
    }
}

}  // namespace

bool FinishUninstall() {
    RemoveShellItems();
    if (!MoveProgramOut())
        return false;
    // As late as the marker allows: while anything of the product is left,
    // the system's list offers to remove it.
    RemoveInstalledProgramsEntries();
    RemoveMarker();
    return RemoveWhatIsLeft();
}
