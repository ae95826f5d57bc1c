// Operations on files, directories, the registry, child processes and the
// program's own location. None of them shows a message or stops the
// program: a failure is a false result or an empty (null) Text. Arguments are
// neither kept nor freed; a returned Text belongs to the caller.
#pragma once

#include "frame/core/wide_path.h"
#include "frame/text/text.h"

#include <windows.h>

// Registry roots of DeleteRegistryItem; any other number is the current user.
enum RootNumber {
    kClassesRoot = 1,
    kCurrentConfig = 2,
    kCurrentUser = 3,
    kLocalMachine = 4,
    kUsers = 5,
};

// Show modes of RunCommand; numbers below 1 count as 1, above 6 as 6.
enum ShowMode {
    kShowHidden = 1,
    kShowNormal = 2,
    kShowMinimized = 3,
    kShowMaximized = 4,
    kShowNoActivate = 5,
    kShowMinimize = 6,
};

// Writes the system directory, a backslash and name into path, which holds
// MAX_PATH bytes; a null name writes the directory alone. False, with path
// empty, when the system gives no directory or the whole does not fit.
bool SystemFilePath(const char* name, char* path);

// Whether c starts a double-byte character in the system's ANSI code page.
bool IsSystemLeadByte(char c);

// At least one directory entry matches path (wildcards allowed).
bool FileExists(const char* path);
// Deletes one file, by the name the file system holds; a read-only file is
// not deleted.
bool RemoveFile(const wchar_t* path);
// Deletes everything under path that it can and then path itself; true when
// path itself went. Entries are found and deleted by the names that the
// file system holds (frame/core/directory_walk.h). Entries whose names begin
// with "." stay, and so does every directory above them; read-only files
// stay; a link to a directory is never followed. Leading spaces are
// skipped; an empty path and a drive's root are refused.
bool RemoveDirectoryTree(const wchar_t* path);

// Deletes the value named by the last component of path in the key formed by
// the rest, or failing that the key path itself (only a key without subkeys).
bool DeleteRegistryItem(int32_t root, const char* path);

// Answers the messages that other threads and programs have sent to the
// calling thread's windows, and leaves every posted message and the user's
// input in the queue. For work that dispatches nothing, so that the system
// and screen readers are never kept waiting.
void AnswerSentMessages();

// Waits until object is signalled, for at most limitMs (kWaitWithoutLimit:
// without a limit), answering meanwhile, at least every 100 ms, the
// messages sent to the calling thread's windows (AnswerSentMessages); true
// when object was signalled.
const uint32_t kWaitWithoutLimit = INFINITE;
bool WaitAnswering(HANDLE object, uint32_t limitMs);

// Starts a child process; true when it started. With wait it returns when the
// child has ended (answering sent messages meanwhile), otherwise after at
// most a second of waiting for the child to be ready for input.
bool RunCommand(const char* commandLine, bool wait = false, int32_t showMode = kShowNormal);
// The same for a program of the system directory (programFile is its file
// name, as "cmd.exe"), started as that file and with the system directory
// as its current directory: neither the program nor anything it starts by a
// bare name can be taken from the caller's directory, wherever that is.
// With wait, exitCode (if given) receives the child's exit code.
bool RunSystemCommand(const char* programFile, const char* commandLine, bool wait = false,
                      int32_t showMode = kShowNormal, uint32_t* exitCode = nullptr);

// What became of a child that RunSystemCommandWithin waited for.
enum ChildEnding {
    kChildNotStarted,
    kChildEnded,    // it ended within the limit; its exit code was read
    kChildStopped,  // it was still running when the limit came, and was terminated
};

// Runs a program of the system directory as RunSystemCommand does and waits
// for its end for at most limitMs, answering the messages sent to the
// caller's windows meanwhile (WaitAnswering). A child still running then is
// terminated, and its end waited for as well, so that it has let go of its
// files. exitCode (if given) receives the code of a child that ended.
ChildEnding RunSystemCommandWithin(const char* programFile, const char* commandLine, int32_t showMode,
                                   uint32_t limitMs, uint32_t* exitCode = nullptr);

// The directory of the running executable without a trailing backslash, and
// the executable's file name, as read at start-up.
Text RunDirectory();
Text ExecutableName();

// Whether those two name the program's own file, which an ANSI path can
// fail to do in two ways.
enum PathFit {
    kPathExact,
    // The path holds a character that the ANSI code page cannot hold: it
    // reads '?' or a look-alike in its place, and names no file or another.
    kPathOutsideCodePage,
    // The path is longer than the MAX_PATH - 1 bytes of an ANSI path: it
    // is cut, and its directory may be a folder above the program's.
    kPathCut,
};
PathFit ProgramPathFit();

// The program's file as the system names it, appended to path.
void ReadProgramFilePath(WidePath* path);

// The full path that path (UTF-16) names in the directory the program was
// started from, before its own directory was made current: what a path that
// the user typed on the command line means. A new block that the caller
// frees; null when it cannot be made.
wchar_t* PathFromStartDirectory(const wchar_t* path);
