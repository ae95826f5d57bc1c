// The rules, as Windows applies them:
// - The program's path comes first and has a rule of its own
//   (SkipProgramPath): from a double quote to the next one, or else up to
//   the first blank; no escapes.
// - Blanks (space and tab) outside a quoted part separate arguments.
// - A double quote opens or closes a quoted part anywhere in an argument,
//   so /LOG="C:\My Logs\u.log" is one argument, the quotes dropped.
// - Backslashes are plain characters, except before a double quote: 2n of
//   them give n and the quote opens or closes; 2n + 1 give n and a quote.
// - In a run of quotes, every third counts as a quote character (see
//   ReadQuotes).
// The line is UTF-16, as the system holds it, so no code page's lead bytes
// come into it.
//
// Written out here rather than taken from CommandLineToArgvW: shell32 is
// loaded on its first call, and the uninstaller reads its switches at every
// start, before its window first paints. Loading shell32 there put about
// 10 ms on figure 2 (process start to first paint, README), whose aim of 1.1
// times the bare window is met in about half of the runs: in nine runs of
// each side by side, the median of their fastest starts went from 190 to
// 201 ms (the bare window's from 175 to 179 ms), the median ratio from 1.08
// to 1.10. The tests hold these rules to CommandLineToArgvW's.
#include "frame/core/program_arguments.h"
#include "frame/core/program_path.h"
#include "frame/base/heap.h"

#include <wchar.h>

static bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// A run of unescaped quotes at p, inside a quoted part or not. Counting the
// part as 1 when inside and 0 when not, each quote adds one; when the count
// reaches 3 that quote is a quote character and the count starts again from
// 0; a run that leaves it at 2 closes the part. So "" inside an argument is
// nothing, """ a quote, and a quote after a quoted part's "" a quote too.
static const wchar_t* ReadQuotes(const wchar_t* p, bool* quoted, wchar_t** out) {
    int count = *quoted ? 1 : 0;
    count++;
    p++;
    while (*p == L'"') {
        if (++count == 3) {
            *(*out)++ = L'"';
            count = 0;
        }
        p++;
    }
    *quoted = count == 1;
    return p;
}

// Reads the argument at p (not a blank, not the end) into out; returns where
// the line goes on.
static const wchar_t* ReadArgument(const wchar_t* p, wchar_t** out) {
    bool quoted = false;
    while (*p && (quoted || !IsBlank(*p))) {
        if (*p == L'\\') {
            int backslashes = 0;
            while (*p == L'\\') {
                backslashes++;
                p++;
            }
            if (*p != L'"') {
                while (backslashes--)
                    *(*out)++ = L'\\';
                continue;
            }
            for (int i = 0; i < backslashes / 2; i++)
                *(*out)++ = L'\\';
            if (backslashes % 2) {
                *(*out)++ = L'"';
                p++;
                continue;
            }
        }
        if (*p == L'"')
            p = ReadQuotes(p, &quoted, out);
        else
            *(*out)++ = *p++;
    }
    *(*out)++ = 0;
    return p;
}

// An argument never outgrows its place in the line, and each but the last
// has a blank after it for its terminator: the rest of the line and one
// more unit hold them all.
ProgramArguments ReadProgramArguments(const wchar_t* commandLine) {
    ProgramArguments arguments = {};
    const wchar_t* p = SkipProgramPath(commandLine ? commandLine : L"");
    while (IsBlank(*p))
        p++;
    if (!*p)
        return arguments;
    arguments.text = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>((wcslen(p) + 1) * sizeof(wchar_t))));
    wchar_t* out = arguments.text;
    while (*p) {
        p = ReadArgument(p, &out);
        arguments.count++;
        while (IsBlank(*p))
            p++;
    }
    return arguments;
}

const wchar_t* ArgumentAfter(const wchar_t* argument) {
    return argument + wcslen(argument) + 1;
}
