// The log that an administrator asks for with /LOG=<path>, or /LOG for a new
// file in the temporary folder: one UTF-8 line per step of the uninstall,
// each with its time. Without it, or when its file cannot be written,
// logging does nothing and the uninstall runs as it would.
#pragma once

#include "frame/core/wide_path.h"
#include "uninstaller/program_switches.h"

// Opens the log that the switches ask for. A relative path is taken from
// the directory the program was started from. The machine and the program's
// place must have been read (ReadMachineAndPlace).
void OpenUninstallLog(const ProgramSwitches& switches);

// One piece of a log line: a text in the ANSI code page, or one as the
// system holds it (UTF-16), such as a path.
struct LogPiece {
    LogPiece(const char* text) : ansi(text), wide(nullptr) {}
    LogPiece(const wchar_t* text) : ansi(nullptr), wide(text) {}
    const char* ansi;
    const wchar_t* wide;
};

// Writes one line of the pieces one after the other.
void LogPieces(const LogPiece* pieces, int32_t count);
template <typename... Texts>
inline void Log(const Texts&... texts) {
    const LogPiece list[] = {LogPiece(texts)...};
    LogPieces(list, static_cast<int32_t>(sizeof...(texts)));
}

// A number written out, for Log.
struct Decimal {
    explicit Decimal(int64_t value);
    char text[24];
};

// The program's start: its command line, version, install directory, locale
// and code page.
void LogProgramStart();

// A log in the install directory would go with it: it moves to the
// temporary folder, keeping its name where it can, and says so in its
// next line. Nothing happens to a log elsewhere.
void KeepLogOutOfInstallFolder();

// Appends the log file's path, where it is now; false without a log.
bool AppendLogPath(WidePath* path);

// The last line, the exit code; the log is closed after it.
void LogExit(int32_t code);

// A fatal error's report and exit code (for SetFatalErrorEnding).
void LogFatalError(const char* report, int32_t exitCode);
