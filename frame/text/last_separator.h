// The last backslash of a path that is a character of its own. Frame code
// only.
#pragma once

// Whether a byte starts a double-byte character: IsLeadByte
// (frame/text/text_buffer.h) for the program's own texts, which are GBK;
// IsSystemLeadByte (frame/core/system.h) for a path the system gave, where
// on a code page of single-byte letters (1252) a byte of 0x80 or above is a
// letter and a backslash after it a separator.
typedef bool (*LeadByteRule)(char c);

// The last backslash of path that is not the second byte of a double-byte
// character by rule; null without one. A lead byte right before the
// terminating zero stands alone.
const char* LastSeparator(const char* path, LeadByteRule rule);
