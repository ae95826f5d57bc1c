#include "uninstaller/install_folder.h"
#include "frame/core/system.h"
#include "uninstaller/product_tables.h"
#include "uninstaller/shared_folders.h"
#include "uninstaller/uninstall_log.h"

#include <wchar.h>

InstallFolder InstallDir;

bool ReadInstallFolder() {
    ProgramPath program = ProgramFilePath();
    if (program.name == 0 || program.name == program.length)
        return false;
    AppendToPath(&InstallDir.path, program.text, program.name);
    AppendToPath(&InstallDir.selfName, program.text + program.name, program.length - program.name);
    // Opened now, the file is the one the program was started from, even if
    // its folder has been moved and another put in its place by the time of
    // the checks. Its path may be longer than the system takes in any other
    // form.
    WidePath literal = {};
    if (MakeLiteralPath(program.text, &literal)) {
        const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        HANDLE file = CreateFileW(literal.text, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
        InstallDir.program = file == INVALID_HANDLE_VALUE ? nullptr : file;
    }
    ReleasePath(&literal);
    return true;
}

namespace {

void LogShared() {
    Log("refused: the install directory is, or holds, a folder that the system or the users share: "
        "nothing was changed");
}

void LogNotHeld(const char* why, DWORD error) {
    Log("refused: the install directory ", why, " (error ", Decimal(error).text, "): nothing was changed");
}

// The folder's entry of the program's own file is the file the program was
// started from: the folder is the one the program stands in, not one that
// took its name since.
bool HoldsTheProgram(HANDLE folder, const WidePath& name) {
    EntryResult entry = OpenFolderEntry(folder, name, InstallDir.selfName.text, InstallDir.selfName.length, false,
                                        kToRead);
    bool same = entry.outcome == kEntryDone && InstallDir.program && SameEntry(entry.handle, InstallDir.program);
    if (entry.outcome == kEntryDone)
        CloseHandle(entry.handle);
    return same;
}

// A folder that is another process's current directory is shared for
// reading only, and the right to delete it is refused meanwhile. Another run
// of the uninstaller that is still starting leaves it at its own check: the
// right is asked again for a while.
const DWORD kBusyFolderWaitMs = 5000;

FolderCheck OpenAndHold() {
    EntryResult folder = OpenFolderByPath(InstallDir.path.text, kToRemove);
    for (DWORD start = GetTickCount(); folder.outcome == kEntryFailed && folder.error == ERROR_SHARING_VIOLATION &&
                                       GetTickCount() - start < kBusyFolderWaitMs;) {
        Sleep(100);
        folder = OpenFolderByPath(InstallDir.path.text, kToRemove);
    }
    // A drive's or a share's root has no parent to open it in, and is
    // shared by all.
    if (folder.outcome == kEntryFailed && folder.error == ERROR_INVALID_NAME) {
        LogShared();
        return kFolderShared;
    }
    if (folder.outcome == kEntryElsewhere) {
        LogNotHeld("leads elsewhere: it is a link", ERROR_CANT_ACCESS_FILE);
        return kFolderNotHeld;
    }
    if (folder.outcome != kEntryDone) {
        LogNotHeld("cannot be opened", folder.outcome == kEntryMissing ? ERROR_PATH_NOT_FOUND : folder.error);
        return kFolderNotHeld;
    }
    WidePath name = {};
    bool held = false;
    if (IsLinkEntry(folder.handle))
        LogNotHeld("is a link", ERROR_CANT_ACCESS_FILE);
    else if (!AppendHandleName(folder.handle, &name))
        LogNotHeld("cannot be named", ERROR_INVALID_HANDLE);
    else if (!HoldsTheProgram(folder.handle, name))
        LogNotHeld("is not the folder that the program was started from", ERROR_FILE_NOT_FOUND);
    else
        held = true;
    if (!held) {
        CloseHandle(folder.handle);
        ReleasePath(&name);
        return kFolderNotHeld;
    }
    InstallDir.handle = folder.handle;
    InstallDir.name = name;
    return kFolderHeld;
}

bool HoldsMarker() {
    EntryResult entry = OpenFolderEntry(InstallDir.handle, InstallDir.name, kMarkerFile,
                                        static_cast<int32_t>(wcslen(kMarkerFile)), false, kToRead);
    if (entry.outcome == kEntryDone)
        CloseHandle(entry.handle);
    return entry.outcome == kEntryDone;
}

// The refusal's rules on the folder as the program's path gives it and as
// its handle names it (links and short names resolved), where the system
// can tell.
bool HeldFolderShared() {
    WidePath resolved = {};
    if (!AppendFinalPath(InstallDir.handle, &resolved))
        AppendToPath(&resolved, InstallDir.path.text, InstallDir.path.length);
    bool shared = IsSharedFolder(InstallDir.path.text, resolved.text);
    ReleasePath(&resolved);
    return shared;
}

void LeaveFolderAsCurrentDirectory() {
    WidePath system = {};
    if (SystemFilePath(nullptr, &system))
        SetCurrentDirectoryW(system.text);
    ReleasePath(&system);
}

}  // namespace

FolderCheck CheckInstallFolder() {
    if (InstallDir.handle)
        return kFolderHeld;
    if (InstallDir.path.length == 0) {
        LogNotHeld("could not be read from the program's path", ERROR_INVALID_NAME);
        return kFolderNotHeld;
    }
    LeaveFolderAsCurrentDirectory();
    FolderCheck check = OpenAndHold();
    if (check != kFolderHeld)
        return check;
    if (HeldFolderShared()) {
        LogShared();
        check = kFolderShared;
    } else {
        bool found = HoldsMarker();
        Log("installation check: ", kMarkerFile, found ? " found" : " missing: nothing was changed");
        check = found ? kFolderHeld : kNoInstallation;
    }
    if (check != kFolderHeld) {
        CloseHandle(InstallDir.handle);
        InstallDir.handle = nullptr;
        ReleasePath(&InstallDir.name);
    }
    return check;
}

void ReleaseInstallFolder() {
    if (InstallDir.handle)
        CloseHandle(InstallDir.handle);
    if (InstallDir.program)
        CloseHandle(InstallDir.program);
    ReleasePath(&InstallDir.name);
    ReleasePath(&InstallDir.selfName);
    ReleasePath(&InstallDir.path);
    InstallDir = InstallFolder{};
}
