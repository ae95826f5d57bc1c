#include "uninstaller/uninstall_log.h"
#include "frame/core/folder_entries.h"
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "frame/text/text_buffer.h"
#include "uninstaller/globals.h"

#include <windows.h>
#include <wchar.h>

static HANDLE LogFile = INVALID_HANDLE_VALUE;
static WidePath LogPath;  // where the log file is

Decimal::Decimal(int64_t value) {
    char digits[24];
    int count = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    int at = 0;
    if (value < 0)
        text[at++] = '-';
    while (count)
        text[at++] = digits[--count];
    text[at] = 0;
}

static Text WideToUtf8(const wchar_t* wide) {
    if (!wide || !*wide)
        return nullptr;
    int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    Text utf8 = BlankText(length > 0 ? length - 1 : 0);
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, length, nullptr, nullptr);
    return utf8;
}

static Text AnsiToUtf8(const char* text) {
    WidePath wide = {};
    AppendAnsiToPath(&wide, text);
    Text utf8 = WideToUtf8(wide.text);
    ReleasePath(&wide);
    return utf8;
}

static void WriteBytes(const char* bytes, DWORD count) {
    DWORD written;
    WriteFile(LogFile, bytes, count, &written, nullptr);
}

// Appended to what the file holds, so that a run after an interrupted one
// adds to its log; a new file starts with the UTF-8 mark that editors read.
// The wide functions take any path the administrator can type. Opened so
// that it can be moved out of the install directory (KeepLogOutOfInstallFolder)
// unless another program that holds it forbids that.
static bool OpenLogFile(const wchar_t* path, DWORD creation) {
    const DWORD kAccess[] = {FILE_APPEND_DATA | DELETE | SYNCHRONIZE, FILE_APPEND_DATA | SYNCHRONIZE};
    for (DWORD access : kAccess) {
        LogFile = CreateFileW(path, access, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (LogFile != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION)
            break;
    }
    if (LogFile == INVALID_HANDLE_VALUE)
        return false;
    AppendToPath(&LogPath, path, lstrlenW(path));
    LARGE_INTEGER size = {};
    if (GetFileSizeEx(LogFile, &size) && size.QuadPart == 0)
        WriteBytes("\xEF\xBB\xBF", 3);
    return true;
}

// <temporary folder>\YouGuang-Uninstall-<date>-<time>.log, a file of its own.
static void OpenNewLogFile() {
    if (TemporaryFolder.length == 0)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    for (int attempt = 0; attempt < 10; attempt++) {
        wchar_t name[64];
        wsprintfW(name, attempt ? L"YouGuang-Uninstall-%04d%02d%02d-%02d%02d%02d-%d.log"
                                : L"YouGuang-Uninstall-%04d%02d%02d-%02d%02d%02d.log",
                  now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, attempt);
        WidePath path = {};
        AppendToPath(&path, TemporaryFolder.text, TemporaryFolder.length);
        AppendToPath(&path, name, lstrlenW(name));
        bool opened = OpenLogFile(path.text, CREATE_NEW);
        ReleasePath(&path);
        if (opened || GetLastError() != ERROR_FILE_EXISTS)
            return;
    }
}

// The program makes its own folder current as it starts, and removes it:
// a relative path would put the log there, to go with it.
void OpenUninstallLog(const ProgramSwitches& switches) {
    if (!switches.log)
        return;
    if (!switches.logPath) {
        OpenNewLogFile();
        return;
    }
    WidePath path = {};
    if (PathFromStartDirectory(switches.logPath, &path))
        OpenLogFile(path.text, OPEN_ALWAYS);
    ReleasePath(&path);
}

// Each piece is a whole text, so each converts on its own; the line goes
// out in one write.
void LogPieces(const LogPiece* pieces, int32_t count) {
    if (LogFile == INVALID_HANDLE_VALUE)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    wsprintfA(stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond, now.wMilliseconds);
    const char** parts = static_cast<const char**>(AllocateBlock(static_cast<int32_t>((count + 2) * sizeof(char*))));
    parts[0] = stamp;
    for (int32_t i = 0; i < count; i++)
        parts[i + 1] = pieces[i].wide ? WideToUtf8(pieces[i].wide) : AnsiToUtf8(pieces[i].ansi);
    parts[count + 1] = "\r\n";
    Text bytes = JoinTextList(parts, count + 2);
    WriteBytes(bytes, static_cast<DWORD>(lstrlenA(bytes)));
    FreeBlock(bytes);
    for (int32_t i = 0; i < count; i++)
        FreeBlock(parts[i + 1]);
    FreeBlock(parts);
}

// The version of the executable's version resource.
static void ReadVersion(char* version) {
    lstrcpyA(version, "unknown");
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(16));
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    DWORD size = found ? SizeofResource(nullptr, found) : 0;
    // The fixed part follows the block's header; its signature marks it.
    for (DWORD at = 0; data && at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
        VS_FIXEDFILEINFO info;
        CopyMemory(&info, data + at, sizeof info);
        if (info.dwSignature == VS_FFI_SIGNATURE) {
            wsprintfA(version, "%u.%u.%u.%u", HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
                      HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS));
            return;
        }
    }
}

void LogProgramStart() {
    char version[48];
    ReadVersion(version);
    Log("command line: ", GetCommandLineW());
    Log("version: ", version);
    Log("install directory: ", InstallDir.path.text);
    Log("locale: ", Decimal(LocaleId).text, ", code page: ", Decimal(AnsiCodePage).text);
}

// Whether the log file lies in the install directory, as the system names
// both.
static bool LogInInstallFolder() {
    const WidePath& folder = InstallDir.name;
    WidePath name = {};
    bool inside = folder.length > 0 && AppendHandleName(LogFile, &name) && name.length > folder.length &&
                  name.text[folder.length] == L'\\' &&
                  CompareStringOrdinal(name.text, folder.length, folder.text, folder.length, TRUE) == CSTR_EQUAL;
    ReleasePath(&name);
    return inside;
}

// The same name in the temporary folder, or with -2, -3 ... before its
// ending where that is taken: no other file is replaced.
static bool MoveLogTo(const WidePath& folder, WidePath* moved) {
    int32_t nameStart = LogPath.length;
    while (nameStart > 0 && LogPath.text[nameStart - 1] != L'\\')
        nameStart--;
    const wchar_t* name = LogPath.text + nameStart;
    const wchar_t* dot = wcsrchr(name, L'.');
    int32_t stem = dot ? static_cast<int32_t>(dot - name) : LogPath.length - nameStart;
    for (int attempt = 1; attempt <= 10; attempt++) {
        CutPath(moved, 0);
        AppendToPath(moved, folder.text, folder.length);
        AppendToPath(moved, name, stem);
        if (attempt > 1) {
            wchar_t number[16];
            wsprintfW(number, L"-%d", attempt);
            AppendToPath(moved, number, lstrlenW(number));
        }
        AppendToPath(moved, name + stem, lstrlenW(name + stem));
        EntryResult result = MoveOpenedEntry(LogFile, moved->text, false);
        if (result.outcome == kEntryDone)
            return true;
        if (result.error != ERROR_ALREADY_EXISTS && result.error != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

void KeepLogOutOfInstallFolder() {
    if (LogFile == INVALID_HANDLE_VALUE || !LogInInstallFolder())
        return;
    WidePath moved = {};
    if (TemporaryFolder.length > 0 && MoveLogTo(TemporaryFolder, &moved)) {
        Log("log moved to ", moved.text, ", out of the install directory");
        CutPath(&LogPath, 0);
        AppendToPath(&LogPath, moved.text, moved.length);
    } else {
        Log("the log could not be moved out of the install directory (error ", Decimal(GetLastError()).text,
            "): it keeps the directory");
    }
    ReleasePath(&moved);
}

bool AppendLogPath(WidePath* path) {
    if (LogFile == INVALID_HANDLE_VALUE)
        return false;
    AppendToPath(path, LogPath.text, LogPath.length);
    return true;
}

void LogExit(int32_t code) {
    if (LogFile == INVALID_HANDLE_VALUE)
        return;
    Log("exit code: ", Decimal(code).text);
    CloseHandle(LogFile);
    LogFile = INVALID_HANDLE_VALUE;
    ReleasePath(&LogPath);
}

void LogFatalError(const char* report, int32_t exitCode) {
    Text line = ReplaceText(report, "\r\n", " ", 1, kReplaceAll, true);
    Log("fatal error: ", line);
    FreeBlock(line);
    LogExit(exitCode);
}
