#include "frame/core/folder_entries.h"
#include "frame/core/frame_state.h"

#include <winternl.h>
#include <wchar.h>

namespace {

// Opening a name relative to an open folder is the system's own call, which
// kernel32 does not offer; ntdll is in every process. Bound on first use
// (a function-local static would bring in the C++ runtime's guarded
// initialisation, and its exception support with it).
using NtCreateFileFn = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK, PLARGE_INTEGER,
                                        ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);
using StatusToErrorFn = ULONG(NTAPI*)(NTSTATUS);
using QueryObjectFn = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);

LateBoundEntry NtdllFunctions[] = {
    {"ntdll.dll", "NtCreateFile", nullptr, nullptr},
    {"ntdll.dll", "RtlNtStatusToDosError", nullptr, nullptr},
    {"ntdll.dll", "NtQueryObject", nullptr, nullptr},
};
enum NtdllFunction { kNtCreateFile, kStatusToError, kQueryObject };

const NTSTATUS kDeletePending = static_cast<NTSTATUS>(0xC0000056);
const NTSTATUS kNameNotFound = static_cast<NTSTATUS>(0xC0000034);
const NTSTATUS kPathNotFound = static_cast<NTSTATUS>(0xC000003A);

EntryResult Failed(DWORD error, bool pending = false) {
    EntryResult result = {kEntryFailed, error, pending, nullptr};
    return result;
}

EntryResult Outcome(EntryOutcome outcome) {
    EntryResult result = {outcome, 0, false, nullptr};
    return result;
}

ACCESS_MASK AccessFor(bool directory, EntryAccess access) {
    ACCESS_MASK mask = SYNCHRONIZE | FILE_READ_ATTRIBUTES;
    if (directory)
        mask |= FILE_LIST_DIRECTORY | FILE_TRAVERSE;
    if (access == kToRemove)
        mask |= DELETE | FILE_WRITE_ATTRIBUTES;
    return mask;
}

// Shared with every other opener, deletion included: the entry is held,
// not locked.
const ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

EntryResult OpenRelative(HANDLE folder, const wchar_t* name, int32_t length, bool directory, EntryAccess access) {
    UNICODE_STRING text;
    text.Buffer = const_cast<PWSTR>(name);
    text.Length = text.MaximumLength = static_cast<USHORT>(length * sizeof(wchar_t));
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io = {};
    HANDLE handle = nullptr;
    ULONG options = FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT |
                    (directory ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE);
    NTSTATUS status = CallSystemFunction<NtCreateFileFn>(NtdllFunctions[kNtCreateFile], &handle,
                                                         AccessFor(directory, access), &attributes, &io, nullptr, 0,
                                                         kShareAll, FILE_OPEN, options, nullptr, 0);
    if (status == kNameNotFound || status == kPathNotFound)
        return Outcome(kEntryMissing);
    if (status < 0)
        return Failed(CallSystemFunction<StatusToErrorFn>(NtdllFunctions[kStatusToError], status),
                      status == kDeletePending);
    EntryResult result = Outcome(kEntryDone);
    result.handle = handle;
    return result;
}

// A name without its trailing dots and spaces, which a file system may
// report without them (Wine does, where the name is a folder's on a path).
int32_t TrimmedLength(const wchar_t* name, int32_t length) {
    while (length > 0 && (name[length - 1] == L'.' || name[length - 1] == L' '))
        length--;
    return length;
}

// Two names, component by component, each trimmed, without regard to
// letter case.
bool SameName(const wchar_t* a, int32_t aLength, const wchar_t* b, int32_t bLength) {
    int32_t i = 0, j = 0;
    for (;;) {
        int32_t aEnd = i, bEnd = j;
        while (aEnd < aLength && a[aEnd] != L'\\')
            aEnd++;
        while (bEnd < bLength && b[bEnd] != L'\\')
            bEnd++;
        int32_t aName = TrimmedLength(a + i, aEnd - i), bName = TrimmedLength(b + j, bEnd - j);
        if (aName != bName || CompareStringOrdinal(a + i, aName, b + j, bName, TRUE) != CSTR_EQUAL)
            return false;
        if (aEnd == aLength || bEnd == bLength)
            return aEnd == aLength && bEnd == bLength;
        i = aEnd + 1;
        j = bEnd + 1;
    }
}

// Whether the system names an opened entry as the folder's entry of that
// name: where it followed a link, it names what the link leads to.
// A drive's root is named with a backslash at its end ("\\??\\C:\\").
bool IsNamed(const WidePath& entry, const WidePath& folder, const wchar_t* name, int32_t length) {
    int32_t separator = entry.length;
    while (separator > 0 && entry.text[separator - 1] != L'\\')
        separator--;
    int32_t folderLength = LengthWithoutTrailingSeparators(folder.text, folder.length, 0);
    return folderLength > 0 && separator > 1 &&
           SameName(entry.text, separator - 1, folder.text, folderLength) &&
           SameName(entry.text + separator, entry.length - separator, name, length);
}

bool ReadAttributes(HANDLE entry, FILE_BASIC_INFO* basic) {
    return GetFileInformationByHandleEx(entry, FileBasicInfo, basic, sizeof *basic) != FALSE;
}

// Only the attributes change: times of zero are left as they are.
bool WriteAttributes(HANDLE entry, DWORD attributes) {
    FILE_BASIC_INFO basic = {};
    basic.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

bool MarkForDeletion(HANDLE entry) {
    FILE_DISPOSITION_INFO disposition = {TRUE};
    return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

DWORD LinkCount(HANDLE entry) {
    FILE_STANDARD_INFO standard = {};
    return GetFileInformationByHandleEx(entry, FileStandardInfo, &standard, sizeof standard) ? standard.NumberOfLinks
                                                                                            : 2;
}

}  // namespace

EntryResult OpenFolderEntry(HANDLE folder, const WidePath& folderName, const wchar_t* name, int32_t length,
                            bool directory, EntryAccess access, WidePath* entryName) {
    EntryResult result = OpenRelative(folder, name, length, directory, access);
    if (result.outcome != kEntryDone)
        return result;
    WidePath own = {};
    bool itself = AppendHandleName(result.handle, &own) && IsNamed(own, folderName, name, length);
    if (itself && entryName)
        AppendToPath(entryName, own.text, own.length);
    ReleasePath(&own);
    if (!itself) {
        CloseHandle(result.handle);
        return Outcome(kEntryElsewhere);
    }
    return result;
}

EntryResult OpenFolderByPath(const wchar_t* path, EntryAccess access) {
    WidePath literal = {};
    if (!MakeLiteralPath(path, &literal)) {
        ReleasePath(&literal);
        return Failed(ERROR_INVALID_NAME);
    }
    int32_t name = literal.length;
    while (name > 4 && literal.text[name - 1] != L'\\')
        name--;
    // "\\?\C:\" and "\\?\UNC\server\share\" end where a parent would begin.
    bool root = name <= 4 ||
                (CompareStringOrdinal(literal.text, 8, L"\\\\?\\UNC\\", 8, TRUE) == CSTR_EQUAL &&
                 wcschr(literal.text + 8, L'\\') == literal.text + name - 1);
    if (root) {
        ReleasePath(&literal);
        return Failed(ERROR_INVALID_NAME);
    }
    WidePath parentPath = {};
    AppendToPath(&parentPath, literal.text, name - 1);
    if (parentPath.text[parentPath.length - 1] == L':')
        AppendToPath(&parentPath, L"\\", 1);
    HANDLE parent = CreateFileW(parentPath.text, FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                                kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ReleasePath(&parentPath);
    EntryResult result;
    WidePath parentName = {};
    if (parent == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        result = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Outcome(kEntryMissing)
                                                                                : Failed(error);
    } else if (!AppendHandleName(parent, &parentName)) {
        result = Failed(ERROR_INVALID_HANDLE);
    } else {
        result = OpenFolderEntry(parent, parentName, literal.text + name, literal.length - name, true, access);
    }
    if (parent != INVALID_HANDLE_VALUE)
        CloseHandle(parent);
    ReleasePath(&parentName);
    ReleasePath(&literal);
    return result;
}

// Its own name, whatever its length: the system says how much room the
// name needs when the first try has too little.
bool AppendHandleName(HANDLE entry, WidePath* name) {
    const OBJECT_INFORMATION_CLASS kObjectName = static_cast<OBJECT_INFORMATION_CLASS>(1);
    ULONG size = 1024;
    for (int attempt = 0; attempt < 2; attempt++) {
        void* buffer = AllocateBlock(static_cast<int32_t>(size));
        ULONG needed = 0;
        NTSTATUS status =
            CallSystemFunction<QueryObjectFn>(NtdllFunctions[kQueryObject], entry, kObjectName, buffer, size, &needed);
        auto* text = static_cast<const UNICODE_STRING*>(buffer);
        bool named = status >= 0 && text->Length > 0;
        if (named)
            AppendToPath(name, text->Buffer, text->Length / static_cast<int32_t>(sizeof(wchar_t)));
        FreeBlock(buffer);
        if (named)
            return true;
        if (needed <= size)
            return false;
        size = needed;
    }
    return false;
}

bool AppendFinalPath(HANDLE entry, WidePath* path) {
    int32_t begin = path->length;
    wchar_t small[MAX_PATH];
    DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    DWORD length = GetFinalPathNameByHandleW(entry, small, MAX_PATH, flags);
    if (length > 0 && length < MAX_PATH) {
        AppendToPath(path, small, static_cast<int32_t>(length));
        return true;
    }
    // Too long for the small buffer: length is the size it needs.
    if (length == 0)
        return false;
    wchar_t* large = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(length * sizeof(wchar_t))));
    DWORD written = GetFinalPathNameByHandleW(entry, large, length, flags);
    bool whole = written > 0 && written < length;
    if (whole)
        AppendToPath(path, large, static_cast<int32_t>(written));
    FreeBlock(large);
    if (!whole)
        CutPath(path, begin);
    return whole;
}

bool IsLinkEntry(HANDLE entry) {
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    return GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool SameEntry(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first, second;
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// A folder's own listing, through its handle, holds nothing but "." and
// "..". Entries that wait for another program to let go still count.
bool IsEmptyFolder(HANDLE folder) {
    alignas(8) char listing[1024];
    FILE_INFO_BY_HANDLE_CLASS batch = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder, batch, listing, sizeof listing)) {
        batch = FileIdBothDirectoryInfo;
        for (const char* at = listing;;) {
            auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            int32_t length = static_cast<int32_t>(entry->FileNameLength / sizeof(wchar_t));
            bool dots = entry->FileName[0] == L'.' && (length == 1 || (length == 2 && entry->FileName[1] == L'.'));
            if (!dots)
                return false;
            if (!entry->NextEntryOffset)
                break;
            at += entry->NextEntryOffset;
        }
    }
    return true;
}

bool IsPlainFolder(HANDLE entry) {
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    return GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

namespace {

// Most entries go at the first try. A read-only one is refused as access
// denied; its flag belongs to the file, which other names (hard links) may
// share, so it is put back unless the file is gone with this name. A folder
// goes only when it holds nothing: marked while it holds something, it
// would stay when its last handle closes (Wine marks it all the same), and
// the removal would be reported where none happened. A link goes as
// itself, whatever it leads to. An entry opened as a file is no folder, and
// needs no look at what it holds.
EntryResult RemoveEntry(HANDLE entry, bool openedAsFile, ReadOnlyEntries readOnly) {
    if (!openedAsFile && IsPlainFolder(entry) && !IsEmptyFolder(entry))
        return Failed(ERROR_DIR_NOT_EMPTY, true);
    if (MarkForDeletion(entry))
        return Outcome(kEntryDone);
    DWORD error = GetLastError();
    FILE_BASIC_INFO basic = {};
    if (error != ERROR_ACCESS_DENIED || readOnly != kRemoveReadOnly || !ReadAttributes(entry, &basic) ||
        !(basic.FileAttributes & FILE_ATTRIBUTE_READONLY))
        return Failed(error, error == ERROR_DIR_NOT_EMPTY);
    DWORD attributes = basic.FileAttributes;
    if (!WriteAttributes(entry, attributes & ~FILE_ATTRIBUTE_READONLY))
        return Failed(error);
    bool marked = MarkForDeletion(entry);
    DWORD markError = GetLastError();
    if (!marked || LinkCount(entry) > 1)
        WriteAttributes(entry, attributes);
    return marked ? Outcome(kEntryDone) : Failed(markError, markError == ERROR_DIR_NOT_EMPTY);
}

}  // namespace

EntryResult RemoveOpenedEntry(HANDLE entry, ReadOnlyEntries readOnly) {
    return RemoveEntry(entry, false, readOnly);
}

EntryResult RemoveFolderEntry(HANDLE folder, const WidePath& folderName, const wchar_t* name, int32_t length,
                              bool directory, ReadOnlyEntries readOnly) {
    EntryResult opened = OpenFolderEntry(folder, folderName, name, length, directory, kToRemove);
    if (opened.outcome != kEntryDone)
        return opened;
    EntryResult removed = RemoveEntry(opened.handle, !directory, readOnly);
    CloseHandle(opened.handle);
    return removed;
}

// The system takes the new name as its own kind of path: "\??\C:\...".
EntryResult MoveOpenedEntry(HANDLE entry, const wchar_t* target, bool replace) {
    WidePath literal = {};
    if (!MakeLiteralPath(target, &literal)) {
        ReleasePath(&literal);
        return Failed(ERROR_INVALID_NAME);
    }
    literal.text[1] = L'?';
    int32_t nameBytes = literal.length * static_cast<int32_t>(sizeof(wchar_t));
    int32_t size = static_cast<int32_t>(sizeof(FILE_RENAME_INFO)) + nameBytes;
    FILE_RENAME_INFO* rename = static_cast<FILE_RENAME_INFO*>(AllocateBlock(size));
    ZeroMemory(rename, size);
    rename->ReplaceIfExists = replace;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    CopyMemory(rename->FileName, literal.text, nameBytes);
    bool moved = SetFileInformationByHandle(entry, FileRenameInfo, rename, static_cast<DWORD>(size)) != FALSE;
    DWORD error = GetLastError();
    FreeBlock(rename);
    ReleasePath(&literal);
    return moved ? Outcome(kEntryDone) : Failed(error);
}
