// Which command lines ask for the unattended uninstall.
#include "uninstaller/silent_switch.h"

#include <gtest/gtest.h>

namespace {

// Runs HasSilentSwitch over a table of command lines and checks that /S or /s counts only when it
// is a whole argument after the program's path.
struct SwitchCase {
    const char* commandLine;
    bool silent;
};

// A tab separates arguments as a space does, and quotes hold one together: "/S" is the switch,
// while "/S now" is a longer argument that merely begins with it.
const SwitchCase kCases[] = {
    {"\"C:\\Program Files\\柚光视听\\uninstaller.exe\" /S", true},
    {"\"C:\\Program Files\\柚光视听\\uninstaller.exe\" /s", true},
    {"uninstaller.exe /quiet /S now", true},
    {"uninstaller.exe \"/S\"", true},
    {"uninstaller.exe /x\t/s", true},
    {"\"C:\\Program Files\\柚光视听\\uninstaller.exe\"", false},
    {"uninstaller.exe /SILENT", false},
    {"uninstaller.exe -S", false},
    {"uninstaller.exe S", false},
    {"uninstaller.exe \"/S now\"", false},
    // The program's own path is not an argument.
    {"/S", false},
    {"", false},
};

TEST(SilentSwitch, IsSlashSInEitherLetterCaseAsAnArgumentOfItsOwn) {
    for (const SwitchCase& c : kCases)
        EXPECT_EQ(HasSilentSwitch(c.commandLine), c.silent) << c.commandLine;
}

}  // namespace
