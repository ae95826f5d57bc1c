// Splitting follows the shell's plain rules: separators are the units 0x01 to
// 0x20, double quotes group, there is no escape character. In the ANSI code
// page a byte of 0x80 or above always takes the next byte with it; a UTF-16
// code unit stands alone. One scan serves both forms of the line, so they
// cannot drift apart.
#include "frame/core/command_arguments.h"
#include "frame/text/text_buffer.h"

static bool IsSeparator(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x01 && u <= 0x20;
}

static bool IsSeparator(wchar_t c) {
    return c >= 0x01 && c <= 0x20;
}

// The units of the character at p: 2 for a lead byte and its trail byte, 0
// for a lead byte that ends the line (it is dropped), else 1.
static int CharacterUnits(const char* p) {
    if (!IsLeadByte(*p))
        return 1;
    return p[1] ? 2 : 0;
}

static int CharacterUnits(const wchar_t*) {
    return 1;
}

template <typename Char>
static const Char* SkipProgramPath(const Char* p) {
    if (*p == '"') {
        p++;
        while (*p && *p != '"')
            p++;
        if (*p == '"')
            p++;
        if (*p == ' ')
            p++;
        return p;
    }
    while (*p && *p != ' ')
        p++;
    if (*p == ' ')
        p++;
    return p;
}

// Finds the next argument from p on: its place in the line (*start, *length)
// and where the scan goes on after it; null when the line holds no more. A
// quoted argument may be empty, an unquoted one never is.
template <typename Char>
static const Char* NextArgument(const Char* p, const Char** start, int32_t* length) {
    for (;;) {
        while (IsSeparator(*p))
            p++;
        if (!*p)
            return nullptr;
        bool quoted = *p == '"';
        if (quoted)
            p++;
        const Char* end = p;
        int units = 1;
        while (*end && *end != '"' && (quoted || !IsSeparator(*end)) && (units = CharacterUnits(end)) != 0)
            end += units;
        const Char* next = end;
        if (units == 0 || (quoted && *next == '"'))
            next++;
        if (quoted || end != p) {
            *start = p;
            *length = static_cast<int32_t>(end - p);
            return next;
        }
        p = next;
    }
}

TextArray SplitCommandArguments(const char* commandLine) {
    TextArrayBuilder items = {};
    const char* p = SkipProgramPath(commandLine ? commandLine : "");
    const char* start;
    int32_t length;
    while ((p = NextArgument(p, &start, &length)) != nullptr)
        AddArrayItem(&items, CopyBytes(start, length));
    return TakeTextArray(&items);
}

bool FirstWideArgument(const wchar_t* commandLine, WideArgument* argument) {
    argument->next = SkipProgramPath(commandLine ? commandLine : L"");
    return NextWideArgument(argument);
}

bool NextWideArgument(WideArgument* argument) {
    const wchar_t* next = NextArgument(argument->next, &argument->start, &argument->length);
    if (!next)
        return false;
    argument->next = next;
    return true;
}
