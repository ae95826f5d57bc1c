// The log's numbers.
#include "uninstaller/uninstall_log.h"

#include <gtest/gtest.h>

namespace {

// 4294967295, the largest DWORD, must not turn into -1; INT64_MIN has no positive counterpart, so
// plain negation would overflow.
TEST(LogText, WritesNumbersOut) {
    EXPECT_STREQ(Decimal(0).text, "0");
    EXPECT_STREQ(Decimal(1603).text, "1603");
    EXPECT_STREQ(Decimal(-1).text, "-1");
    EXPECT_STREQ(Decimal(4294967295LL).text, "4294967295");
    EXPECT_STREQ(Decimal(INT64_MIN).text, "-9223372036854775808");
}

}  // namespace
