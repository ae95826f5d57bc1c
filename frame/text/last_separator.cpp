#include "frame/text/last_separator.h"
#include "frame/text/text_buffer.h"

#include <windows.h>

static bool StartsDoubleByte(char c, LeadByteRule rule) {
    return rule == kFrameLeadBytes ? IsLeadByte(c) : IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE;
}

const char* LastSeparator(const char* path, LeadByteRule rule) {
    const char* last = nullptr;
    for (const char* p = path; *p; p++) {
        if (StartsDoubleByte(*p, rule)) {
            if (!p[1])
                break;
            p++;
        } else if (*p == '\\') {
            last = p;
        }
    }
    return last;
}
