// The log's text: names in the system's code page, written as UTF-8, so a
// Chinese or Japanese name reads right in any editor.
#include "uninstaller/uninstall_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Conversion {
    uint32_t codePage;
    const char* bytes;
    const char* utf8;
};

// Each with a double-byte character whose second byte is a backslash code.
const Conversion kConversions[] = {
    {936, "\x43\x3A\x5C\xE8\xD6\xB9\xE2\xCA\xD3\xCC\xFD\x5C\x9C\x5C\x2E\x74\x78\x74", u8"C:\\柚光视听\\淺.txt"},
    {950, "\x43\x3A\x5C\xA8\xF8\xB8\xFC\x5C\xA5\x5C\xAF\xE0\x2E\x74\x78\x74", u8"C:\\卸載\\功能.txt"},
    {932, "\x43\x3A\x5C\x83\x5C\x83\x74\x83\x67\x5C\x95\x5C\x2E\x74\x78\x74", u8"C:\\ソフト\\表.txt"},
    {1252, "\x43\x3A\x5C\x4D\xFC\x6C\x6C\x5C\x80\x2E\x74\x78\x74", u8"C:\\Müll\\€.txt"},
    {936, "", ""},
};

TEST(LogText, IsTheCodePagesBytesAsUtf8) {
    for (const Conversion& c : kConversions) {
        Text utf8 = ToUtf8(c.bytes, c.codePage);
        EXPECT_EQ(std::string(utf8 ? utf8 : ""), std::string(c.utf8)) << c.codePage << " " << c.bytes;
        FreeBlock(utf8);
    }
}

TEST(LogText, WritesNumbersOut) {
    EXPECT_STREQ(Decimal(0).text, "0");
    EXPECT_STREQ(Decimal(1603).text, "1603");
    EXPECT_STREQ(Decimal(-1).text, "-1");
    EXPECT_STREQ(Decimal(4294967295LL).text, "4294967295");
    EXPECT_STREQ(Decimal(INT64_MIN).text, "-9223372036854775808");
}

}  // namespace
