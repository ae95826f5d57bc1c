// Once begun, the uninstall finishes, and its end tells the truth: the
// window closed by its close button, Alt+F4, Esc, a click or a close sent to
// it from another program, while regsvr32 runs, while the files are listed
// and while they go, and the uninstall still removes everything, ending
// with 0 and no box; a file held open by another program keeps the folder,
// and the window says so, in the user's language, before the program ends
// with 3.
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"
#include "tests/harness/tree_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t* const kProductName = L"\x67DA\x5149\x89C6\x542C";  // 柚光视听

enum class Closing { kCloseButton, kAltF4, kEsc, kSentButtonClick, kSentClose };
enum class Moment { kWhileRegsvr32Runs, kWhileListing, kWhileDeleting };

struct EndingCase {
    Closing closing;
    Moment moment;
};

std::string Name(const testing::TestParamInfo<EndingCase>& info) {
    const char* closing[] = {"CloseButton", "AltF4", "Esc", "SentButtonClick", "SentClose"};
    const char* moment[] = {"WhileRegsvr32Runs", "WhileListing", "WhileDeleting"};
    return std::string(closing[static_cast<int>(info.param.closing)]) + moment[static_cast<int>(info.param.moment)];
}

std::vector<EndingCase> EveryCase() {
    std::vector<EndingCase> cases;
    for (Closing closing : {Closing::kCloseButton, Closing::kAltF4, Closing::kEsc, Closing::kSentButtonClick,
                            Closing::kSentClose})
        for (Moment moment : {Moment::kWhileRegsvr32Runs, Moment::kWhileListing, Moment::kWhileDeleting})
            cases.push_back({closing, moment});
    return cases;
}

void Close(RunningUninstaller* uninstaller, Closing closing) {
    switch (closing) {
    case Closing::kCloseButton:
        uninstaller->Click(UninstallerControl::kClose);
        break;
    case Closing::kAltF4:
        PressKeys({VK_MENU, VK_F4});
        break;
    case Closing::kEsc:
        uninstaller->PressEsc();
        break;
    case Closing::kSentButtonClick:
        SendMessageA(uninstaller->Control(UninstallerControl::kClose), BM_CLICK, 0, 0);
        break;
    case Closing::kSentClose:
        SendMessageA(uninstaller->Window(), WM_CLOSE, 0, 0);
        break;
    }
}

// The log's time of a line that holds text, "hh:mm:ss.mmm"; empty without
// one.
std::string LoggedAt(const std::string& log, const std::string& text) {
    size_t at = log.find(text);
    if (at == std::string::npos)
        return "";
    size_t start = log.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return log.substr(start + 11, 12);
}

std::string Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    return text;
}

// The last line of the COM class's removal, right before the listing.
const char* const kClassRemoved = "{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E6}: ";

class OnceBegun : public testing::TestWithParam<EndingCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
        ASSERT_EQ(installation.Problem(), "");
        // A deep chain of folders makes the listing last a while; deeper
        // than an ANSI path reaches.
        std::wstring deep = L"\\\\?\\" + WideFrom(CP_ACP, installation.Directory()) + L"\\deep";
        for (int level = 0; level < 120; level++, deep += L"\\d")
            ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << level;
    }

    ProductInstallation installation{"YouGuang Closing", {true, false, 2000}};
    ProductRegistration registration{kProductName, {}, true};
    ProductShellItems shellItems{kProductName, {}};
    InstalledProgramsEntries listed{installation.Uninstaller()};
    TempDirectory logFolder{"log"};
};

TEST_P(OnceBegun, ClosingTheWindowLetsTheUninstallFinish) {
    RegistryEntries before = registration.Entries();
    UnregisterGate gate;
    std::vector<std::string> environment = installation.Environment();
    environment.push_back(gate.Variable());
    std::string log = logFolder / "u.log";
    RunningUninstaller uninstaller(installation.Uninstaller(), environment, "/LOG=" + log);
    ASSERT_TRUE(uninstaller.Shown());
    uninstaller.Click(UninstallerControl::kConfirm);
    ASSERT_TRUE(WaitUntil([&] { return installation.UnregisterRecords().size() >= 2; }, 10000));

    std::string closedAt;
    switch (GetParam().moment) {
    case Moment::kWhileRegsvr32Runs:
        Close(&uninstaller, GetParam().closing);
        gate.Open();
        break;
    case Moment::kWhileListing:
        gate.Open();
        ASSERT_TRUE(WaitUntil([&] { return !LoggedAt(ReadWholeFile(log), kClassRemoved).empty(); }, 30000));
        Close(&uninstaller, GetParam().closing);
        closedAt = Now();
        break;
    case Moment::kWhileDeleting:
        gate.Open();
        ASSERT_TRUE(WaitUntil([&] { return !uninstaller.ControlText(UninstallerControl::kProgressText).empty(); },
                              30000));
        Close(&uninstaller, GetParam().closing);
        break;
    }
    // The window goes at once; the program, when the uninstall is done.
    EXPECT_TRUE(WaitUntil([&] { return !uninstaller.WindowExists(); }, 10000));
    EXPECT_EQ(uninstaller.WaitForExit(120000), 0u);
    for (const SeenMessageBox& box : uninstaller.boxes)
        ADD_FAILURE() << "message box \"" << box.caption << "\": " << box.text;
    std::string written = ReadWholeFile(log);
    if (GetParam().moment == Moment::kWhileListing) {
        EXPECT_LT(closedAt, LoggedAt(written, "files listed: ")) << "the close came after the listing\n" << written;
    }
    EXPECT_FALSE(installation.DirectoryExists());
    EXPECT_EQ(shellItems.Present(kProductName), std::vector<std::string>{});
    EXPECT_EQ(registration.Entries(), Without(Without(before, std::string("HKLM\\") + kProductClassKey),
                                              MachineRunEntry(kProductName)));
    EXPECT_EQ(listed.Present(), InstalledProgramsEntries::Others());
    EXPECT_NE(written.find("exit code: 0\r\n"), std::string::npos) << written;
}

INSTANTIATE_TEST_SUITE_P(Closings, OnceBegun, testing::ValuesIn(EveryCase()), Name);

// Whether anything is drawn on the area's background (its first pixel).
bool HoldsDrawing(const ScreenImage& image) {
    for (COLORREF pixel : image.pixels)
        if (pixel != image.pixels[0])
            return true;
    return false;
}

// readme.txt held open by another program, as a viewer holds it: the rest
// goes, and before the program ends the window says, in the words of the
// system's language, that files were left, in which folder, and where the
// log tells more; Enter ends it, with 3.
TEST(AnEndThatLeavesSomething, TellsWhatIsLeftAndWhere) {
    ProductInstallation installation{"YouGuang Left", {true, false, 0}};
    ASSERT_EQ(installation.Problem(), "");
    std::string readme = installation.Directory() + "\\readme.txt";
    HANDLE viewer = CreateFileA(readme.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    TempDirectory logFolder("log");
    std::string log = logFolder / "u.log";
    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment(), "/LOG=" + log);
    ASSERT_TRUE(uninstaller.Shown());
    uninstaller.Click(UninstallerControl::kConfirm);

    HWND box = FindProcessWindow(uninstaller.Id(), "#32770", nullptr, 60000);
    ASSERT_TRUE(box) << "no message";
    SeenMessageBox seen = ReadMessageBox(box);
    bool english = GetACP() == 1252;
    EXPECT_EQ(seen.caption, english ? "Youguang Uninstall" : "柚光视听卸载程序");
    EXPECT_NE(seen.text.find(english ? "could not be removed" : "未能删除"), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find(installation.Directory() + "\\"), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find(log), std::string::npos) << seen.text;
    // For people to look at, once its text is drawn.
    RECT area, textArea;
    GetWindowRect(box, &area);
    GetWindowRect(GetDlgItem(box, 0xFFFF), &textArea);
    EXPECT_TRUE(WaitUntil([&] { return HoldsDrawing(CaptureScreen(textArea)); }, 10000));
    SaveScreenshot(std::string("uninstall_left_") + (english ? "en_US" : "zh_CN") + ".png", CaptureScreen(area));
    SetForegroundWindow(box);
    PressKeys({VK_RETURN});

    EXPECT_EQ(uninstaller.WaitForExit(10000), 3u);
    CloseHandle(viewer);
    std::vector<std::string> left;
    for (const auto& [path, content] : SnapshotTree(installation.Directory()))
        left.push_back(path);
    EXPECT_EQ(left, std::vector<std::string>{"readme.txt"});
}

}  // namespace
