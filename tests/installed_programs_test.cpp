// Which UninstallString names the uninstaller's own executable.
#include "uninstaller/installed_programs.h"

#include <gtest/gtest.h>

namespace {

struct NamingCase {
    const char* uninstallString;
    bool names;
};

const char* const kPath = "C:\\Program Files\\柚光视听\\uninstaller.exe";

const NamingCase kCases[] = {
    {"\"C:\\Program Files\\柚光视听\\uninstaller.exe\"", true},
    {"\"C:\\Program Files\\柚光视听\\uninstaller.exe\" /S", true},
    {"  \"c:\\program files\\柚光视听\\Uninstaller.EXE\"", true},
    {"C:\\Program Files\\柚光视听\\uninstaller.exe", true},
    {"C:\\PROGRAM FILES\\柚光视听\\UNINSTALLER.EXE /S", true},
    {"C:\\Program Files\\柚光视听\\uninstaller.exe\t/quiet", true},
    {"\"C:\\Program Files\\柚光视听\\uninstaller.exe.old\"", false},
    {"C:\\Program Files\\柚光视听\\uninstaller.exe2 /S", false},
    {"C:\\Program Files\\柚光视听\\uninstaller.exe\" /S", false},
    {"\"C:\\Program Files\\Other Player\\uninstaller.exe\"", false},
    {"\"C:\\Program Files\\柚光视听\\uninstall\"", false},
    {"C:\\Program Files\\柚光视听\\uninstall", false},
    {"", false},
};

TEST(InstalledPrograms, AnUninstallStringNamesTheExecutableQuotedOrBareInAnyCase) {
    for (const NamingCase& c : kCases)
        EXPECT_EQ(NamesExecutable(c.uninstallString, kPath), c.names) << c.uninstallString;
}

// 淺 is GBK 9C 5C: its second byte is a backslash code, and letter case
// never touches it.
TEST(InstalledPrograms, ComparesDoubleByteCharactersWhole) {
    EXPECT_TRUE(NamesExecutable("\"C:\\淺\\UNINSTALLER.exe\"", "C:\\淺\\uninstaller.exe"));
    EXPECT_FALSE(NamesExecutable("\"C:\\淺\\uninstaller.exe\"", "C:\\浅\\uninstaller.exe"));
    EXPECT_TRUE(NamesExecutable("c:\\淺\\uninstaller.exe /S", "C:\\淺\\uninstaller.exe"));
}

}  // namespace
