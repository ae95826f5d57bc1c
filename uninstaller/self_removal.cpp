#include "uninstaller/self_removal.h"
#include "frame/core/directory_walk.h"
#include "frame/core/system.h"
#include "uninstaller/globals.h"
#include "uninstaller/uninstall_log.h"

namespace {

void LogNotRemoved(const DirectoryWalk* walk) {
    Log("not removed: ", InstallDir, walk->path.text + walk->belowRoot, " (error ", Decimal(GetLastError()).text,
        ")");
}

// What the deletion of the listed files left: read-only files, files that
// were in use, what the inventory does not list.
void DeleteLeft(DirectoryWalk* walk) {
    if (walk->attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(walk->path.text, walk->attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!DeleteFileW(walk->path.text))
        LogNotRemoved(walk);
}

// A link to a directory, or a directory emptied by the walk.
void RemoveLeft(DirectoryWalk* walk) {
    if (walk->attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(walk->path.text, walk->attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!RemoveDirectoryW(walk->path.text))
        LogNotRemoved(walk);
}

const WalkSteps kRemoval = {DeleteLeft, RemoveLeft, nullptr, RemoveLeft};

// A new name of the system's making in folder, which the program's file
// then takes; false when either cannot be done (another volume).
bool MoveInto(const wchar_t* self, const wchar_t* folder, WidePath* moved) {
    wchar_t name[MAX_PATH];
    if (!GetTempFileNameW(folder, L"ygu", 0, name))
        return false;
    if (!MoveFileExW(self, name, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(name);
        return false;
    }
    AppendToPath(moved, name, lstrlenW(name));
    return true;
}

// The temporary folder first; else the folder that holds the install
// directory, on the same volume whatever the temporary folder's is.
bool MoveProgramOut(const WidePath& directory, WidePath* moved) {
    WidePath self = {};
    ReadProgramFilePath(&self);
    wchar_t temporary[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    bool done = length > 0 && length <= MAX_PATH && MoveInto(self.text, temporary, moved);
    if (!done) {
        WidePath parent = {};
        AppendToPath(&parent, directory.text, directory.length);
        int32_t end = LengthWithoutTrailingSeparators(parent.text, parent.length, 0);
        while (end > 0 && parent.text[end - 1] != L'\\')
            end--;
        CutPath(&parent, end);
        done = end > 0 && MoveInto(self.text, parent.text, moved);
        ReleasePath(&parent);
    }
    if (!done)
        Log("the program's own file could not be moved out of the install directory (error ",
            Decimal(GetLastError()).text, ")");
    ReleasePath(&self);
    return done;
}

}  // namespace

bool RemoveInstallDirectory() {
    // The program's current directory is its own, and a directory that is
    // some process's current directory cannot be removed.
    wchar_t system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        SetCurrentDirectoryW(system);

    WidePath directory = {};
    AppendAnsiToPath(&directory, InstallDir);
    WidePath moved = {};
    if (MoveProgramOut(directory, &moved)) {
        bool later = MoveFileExW(moved.text, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
        Log("the program's own file moved to ", moved.text,
            later ? ", to be deleted at the next restart" : ", which could not be marked for deletion at the next restart");
    }
    WalkDirectoryTree(directory.text, &kRemoval, nullptr);
    WidePath literal = {};
    bool removed = MakeLiteralPath(directory.text, &literal) && RemoveDirectoryW(literal.text);
    if (removed)
        Log("install directory removed: ", InstallDir);
    else
        Log("install directory not removed: ", InstallDir, " (error ", Decimal(GetLastError()).text, ")");
    ReleasePath(&literal);
    ReleasePath(&moved);
    ReleasePath(&directory);
    return removed;
}
