// Operations on files, folders, the registry, the system's programs and the
// program's own place. None of them shows a message or stops the program:
// a failure is a false result. Arguments are neither kept nor freed. Paths
// are UTF-16, as the system names its files (frame/core/wide_path.h).
#pragma once

#include "frame/core/wide_path.h"

#include <windows.h>

// Registry roots of DeleteRegistryItem; any other number is the current user.
enum RootNumber {
    kClassesRoot = 1,
    kCurrentConfig = 2,
    kCurrentUser = 3,
    kLocalMachine = 4,
    kUsers = 5,
};

// Appends the system directory and, with a name (a file name such as
// "regsvr32.exe"), a backslash and the name; false, with nothing appended,
// when the system gives no directory.
bool SystemFilePath(const char* name, WidePath* path);

// Deletes one file, by the name the file system holds; a read-only file is
// not deleted.
bool RemoveFile(const wchar_t* path);
// Deletes everything under path that it can and then path itself; true when
// path itself went. Every entry is reached through its folder's handle
// (frame/core/directory_walk.h). Entries whose names begin with "." stay,
// and so does every folder above them; read-only files stay; a link is
// removed as itself, never followed. Leading spaces are skipped; an empty
// path and a drive's root are refused.
bool RemoveDirectoryTree(const wchar_t* path);

// Deletes the value named by the last component of path in the key formed by
// the rest, or failing that the key path itself (only a key without subkeys).
bool DeleteRegistryItem(int32_t root, const wchar_t* path);

// What became of a program that RunSystemProgram waited for.
enum ChildEnding {
    kChildNotStarted,  // the system's error code is the last error
    kChildEnded,       // it ended within the limit; its exit code was read
    kChildStopped,     // it was still running when the limit came, and was terminated
};

// Runs a program of the system directory (programFile is its file name, as
// "regsvr32.exe") with commandLine, started as that file and with the
// system directory as its current directory, so that neither the program
// nor anything it starts by a bare name can be taken from the caller's
// folder; it is shown as a program started normally shows. Waits for its
// end for at most limitMs; a child still running then is terminated, and
// its end waited for as well, so that it has let go of its files. exitCode
// (if given) receives the code of a child that ended.
ChildEnding RunSystemProgram(const char* programFile, const wchar_t* commandLine, uint32_t limitMs,
                             uint32_t* exitCode = nullptr);

// The program's own file as the system named it when the program started:
// read once, whatever its length and whatever characters the ANSI code page
// can hold. Its file name begins at name; before it, the backslash, and
// before that the program's directory. Still the frame's.
struct ProgramPath {
    const wchar_t* text;
    int32_t length;
    int32_t name;
};
ProgramPath ProgramFilePath();

// The full path that path names in the directory the program was started
// from, before its own directory was made current (what a path that the
// user typed on the command line means), appended to full; false when it
// cannot be made.
bool PathFromStartDirectory(const wchar_t* path, WidePath* full);

// The system's temporary folder as the environment names it (TMP, TEMP) for
// the directory the program was started from, full and with a backslash at
// its end, appended to folder; false when the system gives none.
bool TemporaryFolderPath(WidePath* folder);
