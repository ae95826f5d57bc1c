/*
 * Scans a path forward, since only the lead byte before it shows a backslash to be a trail byte.
 */
#include "frame/text/last_separator.h"

const char* LastSeparator(const char* path, LeadByteRule rule) {
    const char* last = nullptr;
    for (const char* p = path; *p; p++) {
        if (rule(*p)) {
            if (!p[1])
                break;
            p++;
        } else if (*p == '\\') {
            last = p;
        }
    }
    return last;
}
