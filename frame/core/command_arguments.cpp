// Splitting follows the shell's plain rules: separators are the bytes 0x01 to
// 0x20, double quotes group, there is no escape character, and a byte of 0x80
// or above always takes the next byte with it.
#include "frame/core/command_arguments.h"
#include "frame/text/text_buffer.h"

static bool IsSeparator(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x01 && u <= 0x20;
}

static const char* SkipProgramPath(const char* p) {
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

// Collects the bytes of one argument from p up to a byte for which stop is
// true; a lead byte takes its trail byte along, and a lead byte that ends
// the line is dropped. Returns where the scan stopped.
static const char* TakeArgument(const char* p, bool quoted, TextBuffer* bytes) {
    for (;;) {
        char c = *p;
        if (!c || c == '"' || (!quoted && IsSeparator(c)))
            return p;
        if (IsLeadByte(c)) {
            if (!p[1])
                return p + 1;
            AppendBytes(bytes, p, 2);
            p += 2;
        } else {
            AppendBytes(bytes, p, 1);
            p++;
        }
    }
}

TextArray SplitCommandArguments(const char* commandLine) {
    TextArrayBuilder items = {};
    const char* p = SkipProgramPath(commandLine ? commandLine : "");
    while (*p) {
        if (IsSeparator(*p)) {
            p++;
            continue;
        }
        TextBuffer bytes = {};
        if (*p == '"') {
            p = TakeArgument(p + 1, true, &bytes);
            if (*p == '"')
                p++;
            AddArrayItem(&items, TakeText(&bytes));
            continue;
        }
        p = TakeArgument(p, false, &bytes);
        if (bytes.length)
            AddArrayItem(&items, TakeText(&bytes));
    }
    return TakeTextArray(&items);
}
