// Paths in UTF-16, as the file system names its files. A path read from
// the system in this form is exact; its ANSI form may not be (a character
// that the code page cannot hold becomes '?' or a look-alike, "＼" a
// backslash), so whatever is deleted is named in this form.
#pragma once

#include "frame/text/text_buffer.h"

#include <wchar.h>

// A path that grows and shrinks at its end, in one block of the frame's heap
// that its holder releases.
struct WidePath {
    wchar_t* text;     // zero-terminated; null while nothing was appended
    int32_t length;    // characters, the terminating zero not counted
    int32_t capacity;  // characters that the block holds
};

// Whether text begins with start, letter case aside as Windows sets it
// aside in names and switches.
bool BeginsWith(const wchar_t* text, const wchar_t* start);

void AppendToPath(WidePath* path, const wchar_t* text, int32_t count);
// The length of the first length characters of text without the
// backslashes that end them, never below keep.
int32_t LengthWithoutTrailingSeparators(const wchar_t* text, int32_t length, int32_t keep);
// A drive letter and its colon alone ("C:"): to the system the drive's
// current directory, to a user its root.
bool IsBareDrive(const wchar_t* text);

// Appends a text of the system's ANSI code page, converted.
void AppendAnsiToPath(WidePath* path, const char* text);
// Appends a text of codePage, converted.
void AppendCodePageToPath(WidePath* path, const char* text, uint32_t codePage);
// Cuts the path back to length characters.
void CutPath(WidePath* path, int32_t length);
void ReleasePath(WidePath* path);

// The path in the form that the system takes literally ("\\?\C:\..." or
// "\\?\UNC\server\share\..."): made full, without a trailing backslash,
// appended to the empty literal. Names then reach the file system as they
// are: one ending in a dot or a space, or named like a device (nul.txt), is
// the file it names, and a path may be longer than MAX_PATH. False (and
// nothing appended) for an empty path or one the system cannot make full.
bool MakeLiteralPath(const wchar_t* path, WidePath* literal);

// The text as the ANSI code page can show it: a character that it cannot
// hold becomes '?', never a look-alike. The caller frees it.
Text AnsiText(const wchar_t* text);

// Paths one after the other in one block, each with its terminating zero,
// and where each begins: a list of any number of paths in two blocks.
struct PathList {
    WidePath characters;
    TextBuffer starts;  // an int32_t for each path
};

void AddToPathList(PathList* list, const wchar_t* path, int32_t length);
int32_t PathListCount(const PathList* list);
// The path numbered index, from 1; still the list's. An index outside the
// list is a fatal error, as an array's is.
const wchar_t* PathListItem(const PathList* list, int32_t index);
void ReleasePathList(PathList* list);
