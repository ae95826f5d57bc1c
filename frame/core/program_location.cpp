#include "frame/core/frame_state.h"
#include "frame/core/system.h"

ProgramPath ProgramFilePath() {
    ProgramPath path = {Frame.programFile.text ? Frame.programFile.text : L"", Frame.programFile.length,
                        Frame.programName};
    return path;
}

// The system resolves a relative path against the current directory, and
// "\x" and "D:x" against the current drive and D:'s current directory: for
// the calls of what the user gave, the start directory is current again,
// and then the one that was.
namespace {

struct StartDirectoryVisit {
    wchar_t* previous;
};

bool VisitStartDirectory(StartDirectoryVisit* visit) {
    visit->previous = nullptr;
    if (!Frame.startDirectory)
        return false;
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length > 0) {
        visit->previous = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(length * sizeof(wchar_t))));
        if (GetCurrentDirectoryW(length, visit->previous) >= length) {
            FreeBlock(visit->previous);
            visit->previous = nullptr;
        }
    }
    if (!visit->previous || !SetCurrentDirectoryW(Frame.startDirectory)) {
        FreeBlock(visit->previous);
        return false;
    }
    return true;
}

void EndVisit(StartDirectoryVisit* visit) {
    SetCurrentDirectoryW(visit->previous);
    FreeBlock(visit->previous);
}

// The full path of path in the current directory, appended; false when the
// system cannot make it.
bool AppendFullPath(const wchar_t* path, WidePath* full) {
    DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0)
        return false;
    wchar_t* buffer = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(size * sizeof(wchar_t))));
    DWORD length = GetFullPathNameW(path, size, buffer, nullptr);
    bool made = length > 0 && length < size;
    if (made)
        AppendToPath(full, buffer, static_cast<int32_t>(length));
    FreeBlock(buffer);
    return made;
}

}  // namespace

bool PathFromStartDirectory(const wchar_t* path, WidePath* full) {
    StartDirectoryVisit visit;
    if (!path || !*path || !VisitStartDirectory(&visit))
        return false;
    bool made = AppendFullPath(path, full);
    EndVisit(&visit);
    return made;
}

// The variables that name it (TMP, TEMP) may hold a relative path: it means
// what it meant where the program was started.
bool TemporaryFolderPath(WidePath* folder) {
    StartDirectoryVisit visit;
    if (!VisitStartDirectory(&visit))
        return false;
    wchar_t given[MAX_PATH + 2];
    DWORD length = GetTempPathW(MAX_PATH + 2, given);
    bool made = length > 0 && length <= MAX_PATH + 1 && AppendFullPath(given, folder);
    EndVisit(&visit);
    return made;
}
