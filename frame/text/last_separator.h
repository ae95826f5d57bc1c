// The last backslash of a path that is a character of its own. Frame code
// only.
#pragma once

// Which bytes start a double-byte character.
enum LeadByteRule {
    // Every byte of 0x80 or above, as the frame's other scans take it
    // (IsLeadByte): right for the program's own texts, which are GBK.
    kFrameLeadBytes,
    // The lead bytes of the system's code page: for a path the system
    // gave, where on a code page of single-byte letters (1252) a byte of
    // 0x80 or above is a letter and a backslash after it a separator.
    kSystemLeadBytes,
};

// The last backslash of path that is not the second byte of a double-byte
// character; null without one. A lead byte right before the terminating
// zero stands alone.
const char* LastSeparator(const char* path, LeadByteRule rule);
