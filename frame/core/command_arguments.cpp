// Splitting follows the shell's plain rules: after the program's path,
// separators are the units 0x01 to 0x20, double quotes group, there is no
// escape character.
#include "frame/core/command_arguments.h"
#include "frame/core/program_path.h"

static bool IsSeparator(wchar_t c) {
    return c >= 0x01 && c <= 0x20;
}

// Finds the next argument from p on: its place in the line (*start, *length)
// and where the scan goes on after it; null when the line holds no more. A
// quoted argument may be empty, an unquoted one never is.
static const wchar_t* NextArgument(const wchar_t* p, const wchar_t** start, int32_t* length) {
    for (;;) {
        while (IsSeparator(*p))
            p++;
        if (!*p)
            return nullptr;
        bool quoted = *p == L'"';
        if (quoted)
            p++;
        const wchar_t* end = p;
        while (*end && *end != L'"' && (quoted || !IsSeparator(*end)))
            end++;
        const wchar_t* next = end;
        if (quoted && *next == L'"')
            next++;
        if (quoted || end != p) {
            *start = p;
            *length = static_cast<int32_t>(end - p);
            return next;
        }
        p = next;
    }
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
