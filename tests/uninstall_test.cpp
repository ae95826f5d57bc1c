// The uninstall end to end: the real uninstaller, copied into a fixture
// installation and started as a user starts it, removes the product when
// its confirm button is clicked, and leaves a hidden command interpreter to
// remove what it could not.
#include "tests/harness/process_parameters.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/product_processes.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"

#include <gtest/gtest.h>

namespace {

const char* const kProductName = "柚光视听";
const char* const kSiblingName = "YgNeighbour";
const char* const kOtherImageNames[] = {"ygdesk.exe", "ygdesk2.exe", "ygcore.exe", "ygnotify.exe", "ygbrowse.exe"};

std::string SystemDirectory() {
    char directory[MAX_PATH] = {};
    GetSystemDirectoryA(directory, MAX_PATH);
    return directory;
}

// What one uninstall of a full installation did, observed at the moments
// that matter: while regsvr32 runs, when the uninstaller has ended, and once
// the command it left behind has run.
struct Observed {
    std::string problem;  // why the uninstall could not be observed
    bool progressInPlaceOfQuestion = false;
    DWORD exitCode = kStillRunning;
    std::vector<SeenMessageBox> boxes;
    std::vector<std::string> unregisterRecords;
    RegistryEntries registryBefore, registryAfter;
    std::vector<std::string> listedBefore, listedAfter;  // installed-programs entries
    std::vector<std::string> productShellItems, siblingShellItems;
    std::vector<DWORD> playersBefore, playersAfter, othersAfter;
    std::set<std::string> filesLeft;
    TreeSnapshot linkedBefore, linkedAfter;
    bool delayedCommandFound = false;
    bool delayedCommandRead = false;
    StartedWith delayedCommand;
    std::string installDirectory;
    bool directoryGone = false;
    bool delayedCommandEnded = false;
    bool plantedProgramRan = true;
};

class UninstallOfAFullInstallation : public testing::Test {
protected:
    static void SetUpTestSuite() {
        observed = new Observed;
        observed->problem = Run(observed);
    }
    static void TearDownTestSuite() {
        delete observed;
        observed = nullptr;
    }
    void SetUp() override { ASSERT_EQ(observed->problem, ""); }

    static std::string Run(Observed* o);
    static Observed* observed;
};

Observed* UninstallOfAFullInstallation::observed;

std::string UninstallOfAFullInstallation::Run(Observed* o) {
    std::string outside = ShellFoldersOutsidePrefix();
    if (!outside.empty())
        return "refused: " + outside;
    ProductInstallation installation("柚光 测试", {true, true, 0});
    if (!installation.Problem().empty())
        return installation.Problem();
    o->installDirectory = installation.Directory();
    ProductRegistration registration(kProductName, {kSiblingName}, true);
    ProductShellItems shellItems(kProductName, {kSiblingName});
    InstalledProgramsEntries listed(installation.Uninstaller());
    o->listedBefore = listed.Present();
    RunningProducts products;
    if (!products.Started())
        return "the product processes did not start";
    o->playersBefore = products.StillRunning("ygplayer.exe");
    o->registryBefore = registration.Entries();
    o->linkedBefore = installation.LinkedFilesBefore();

    UnregisterGate gate;
    std::vector<std::string> environment = installation.Environment();
    environment.push_back(gate.Variable());
    RunningUninstaller uninstaller(installation.Uninstaller(), environment);
    if (!uninstaller.Shown())
        return "the uninstaller showed no window";
    uninstaller.Click(UninstallerControl::kConfirm);

    // The first DLL holds the uninstaller inside regsvr32: it handles no
    // input until its walk through the files, so a second click made now
    // reaches it while the uninstall runs.
    bool held = WaitUntil(
        [&] {
            return installation.UnregisterRecords().size() >= 2 || installation.PlantedProgramRan() ||
                   !uninstaller.Running();
        },
        10000);
    held = held && installation.UnregisterRecords().size() >= 2;
    o->progressInPlaceOfQuestion = !uninstaller.ControlVisible(UninstallerControl::kQuestion) &&
                                   !uninstaller.ControlVisible(UninstallerControl::kCancel) &&
                                   uninstaller.ControlVisible(UninstallerControl::kProgressBackground) &&
                                   uninstaller.ControlVisible(UninstallerControl::kProgressFill) &&
                                   uninstaller.ControlVisible(UninstallerControl::kProgressText);
    if (held)
        uninstaller.Click(UninstallerControl::kConfirm);
    gate.Open();
    o->exitCode = uninstaller.WaitForExit(60000);
    o->boxes = uninstaller.boxes;

    // The delayed command pings for about four seconds before its rd. What
    // the rd would take is looked at first; then the links go, which Wine's
    // rd would enter as Windows' does not, and the held file closes.
    o->linkedAfter = ProductInstallation::LinkedFiles();
    o->filesLeft = installation.Files();
    if (!installation.TakeLinksAway())
        return "the directory links could not be taken away";
    installation.ReleaseHeldFile();

    HANDLE delayed = nullptr;
    o->delayedCommandFound = WaitUntil(
        [&] {
            std::vector<DWORD> ids = ChildProcessIds(uninstaller.Id(), "cmd.exe");
            if (!ids.empty())
                delayed = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, ids[0]);
            return delayed != nullptr;
        },
        5000);
    if (delayed)
        o->delayedCommandRead = WaitUntil([&] { return ReadStartedWith(delayed, &o->delayedCommand); }, 3000);

    o->unregisterRecords = installation.UnregisterRecords();
    o->registryAfter = registration.Entries();
    o->listedAfter = listed.Present();
    o->productShellItems = shellItems.Present(kProductName);
    o->siblingShellItems = shellItems.Present(kSiblingName);
    o->playersAfter = products.StillRunning("ygplayer.exe");
    for (const char* name : kOtherImageNames) {
        for (DWORD id : products.StillRunning(name))
            o->othersAfter.push_back(id);
    }

    o->directoryGone = WaitUntil([&] { return !installation.DirectoryExists(); }, 30000);
    if (delayed) {
        o->delayedCommandEnded = WaitForSingleObject(delayed, 10000) == WAIT_OBJECT_0;
        CloseHandle(delayed);
    }
    o->plantedProgramRan = installation.PlantedProgramRan();
    return "";
}

}  // namespace

TEST_F(UninstallOfAFullInstallation, EndsWithZeroWithoutAMessage) {
    EXPECT_EQ(observed->exitCode, 0u);
    for (const SeenMessageBox& box : observed->boxes)
        ADD_FAILURE() << "message box \"" << box.caption << "\": " << box.text;
}

TEST_F(UninstallOfAFullInstallation, ShowsTheProgressInPlaceOfTheQuestion) {
    EXPECT_TRUE(observed->progressInPlaceOfQuestion);
}

// Through the system's regsvr32, started by its full path: the planted one
// in the install directory never runs. The second click on confirm, made
// while the uninstall ran, started nothing.
TEST_F(UninstallOfAFullInstallation, UnregistersEachDllOnceThroughTheSystemsRegsvr32) {
    const std::string& dir = observed->installDirectory;
    std::vector<std::string> expected = {
        "regsvr32 /s /u \"" + dir + "\\\\npygplug.dll\"", SystemDirectory(),
        "regsvr32 /s /u \"" + dir + "\\\\ygctl.dll\"",    SystemDirectory(),
    };
    EXPECT_EQ(observed->unregisterRecords, expected);
    EXPECT_FALSE(observed->plantedProgramRan);
}

TEST_F(UninstallOfAFullInstallation, DeletesTheClassRegistrationAndTheMachinesRunValueOnly) {
    const RegistryEntries& before = observed->registryBefore;
    ASSERT_TRUE(before.count(std::string("HKLM\\") + kProductClassKey + "\\MiscStatus\\1\\"));
    ASSERT_TRUE(before.count(MachineRunEntry(kProductName)));
    RegistryEntries expected = Without(Without(before, std::string("HKLM\\") + kProductClassKey),
                                       MachineRunEntry(kProductName));
    EXPECT_EQ(observed->registryAfter, expected);
}

// Those whose UninstallString names this uninstaller, quoted or bare with
// an argument, in the view of 32-bit programs; none of the others.
TEST_F(UninstallOfAFullInstallation, RemovesItsOwnInstalledProgramsEntriesOnly) {
    std::vector<std::string> every = InstalledProgramsEntries::Products();
    for (const std::string& other : InstalledProgramsEntries::Others())
        every.push_back(other);
    ASSERT_EQ(observed->listedBefore, every);
    EXPECT_EQ(observed->listedAfter, InstalledProgramsEntries::Others());
}

// One process of each name: the first that the system lists.
TEST_F(UninstallOfAFullInstallation, StopsTheFirstProcessOfEachProductName) {
    ASSERT_EQ(observed->playersBefore.size(), 2u);
    EXPECT_EQ(observed->playersAfter, std::vector<DWORD>{observed->playersBefore[1]});
    EXPECT_EQ(observed->othersAfter, std::vector<DWORD>{});
}

// What stays is what the delayed command must take: the running program,
// read-only and open files, and what the walk never lists.
TEST_F(UninstallOfAFullInstallation, DeletesEveryListedFileThatItCan) {
    std::set<std::string> expected = {
        kUninstallerFile, kReadOnlyFile, kHeldFile, kPlantedPing, kSelfNamedFolderFile, kBackslashCodeFile,
    };
    EXPECT_EQ(observed->filesLeft, expected);
}

// Neither the walk nor the removal of skin\ follows a link.
TEST_F(UninstallOfAFullInstallation, NeverEntersADirectoryLink) {
    EXPECT_FALSE(observed->linkedBefore.empty());
    EXPECT_EQ(observed->linkedAfter, observed->linkedBefore);
}

TEST_F(UninstallOfAFullInstallation, RemovesTheProductsShellItemsOnly) {
    EXPECT_EQ(observed->productShellItems, std::vector<std::string>{});
    EXPECT_EQ(observed->siblingShellItems, ProductShellItems::Made(kSiblingName));
}

TEST_F(UninstallOfAFullInstallation, LeavesAHiddenCommandInTheSystemDirectory) {
    ASSERT_TRUE(observed->delayedCommandFound) << "no cmd.exe started by the uninstaller";
    ASSERT_TRUE(observed->delayedCommandRead);
    const StartedWith& command = observed->delayedCommand;
    EXPECT_EQ(command.commandLine,
              "cmd /c ping 127.0.0.1 -n 5 &rd/s/q \"" + observed->installDirectory + "\\\"");
    EXPECT_EQ(command.currentDirectory, SystemDirectory() + "\\");
    EXPECT_EQ(command.windowFlags, static_cast<DWORD>(STARTF_USESHOWWINDOW));
    EXPECT_EQ(command.showWindow, static_cast<DWORD>(SW_HIDE));
}

TEST_F(UninstallOfAFullInstallation, TheDelayedCommandRemovesTheInstallDirectory) {
    EXPECT_TRUE(observed->directoryGone) << observed->installDirectory;
    EXPECT_TRUE(observed->delayedCommandEnded);
}

// Without npygplug.dll beside it, the uninstaller takes its folder for no
// installation: it says so and touches nothing, neither then nor later.
TEST(UninstallWithoutTheProduct, ShowsTheDirectoryErrorAndChangesNothing) {
    ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
    ProductInstallation installation("柚光 测试", {false, false, 0});
    ASSERT_EQ(installation.Problem(), "");
    ProductRegistration registration(kProductName, {kSiblingName}, true);
    ProductShellItems shellItems(kProductName, {kSiblingName});
    InstalledProgramsEntries listed(installation.Uninstaller());
    std::vector<std::string> entries = listed.Present();
    RunningProducts products;
    ASSERT_TRUE(products.Started());
    std::set<std::string> files = installation.Files();
    RegistryEntries registry = registration.Entries();
    std::vector<DWORD> running = products.AllStillRunning();

    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    RECT window = uninstaller.WindowRect();
    RECT question = uninstaller.ControlRect(UninstallerControl::kQuestion);
    OffsetRect(&question, window.left, window.top);
    ScreenImage asked = CaptureScreen(question);
    uninstaller.Click(UninstallerControl::kConfirm);

    const std::string error = "目录错误或已卸载？";
    EXPECT_TRUE(WaitUntil([&] { return uninstaller.ControlText(UninstallerControl::kQuestion) == error; }, 10000))
        << uninstaller.ControlText(UninstallerControl::kQuestion);
    // Painted once the label shows white text other than the question's.
    EXPECT_TRUE(WaitUntil(
        [&] {
            ScreenImage now = CaptureScreen(question);
            int white = 0;
            for (COLORREF c : now.pixels)
                white += c == RGB(255, 255, 255);
            return now.pixels != asked.pixels && white >= 20;
        },
        5000));
    SaveScreenshot("uninstall_no_installation.png", CaptureScreen(window));

    EXPECT_TRUE(uninstaller.Running());
    EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kQuestion));
    EXPECT_FALSE(uninstaller.ControlVisible(UninstallerControl::kProgressFill));
    EXPECT_FALSE(uninstaller.ControlVisible(UninstallerControl::kProgressText));
    EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kCancel));
    EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kConfirm));

    uninstaller.PressEsc();
    EXPECT_EQ(uninstaller.WaitForExit(5000), 0u);
    EXPECT_TRUE(uninstaller.boxes.empty());
    EXPECT_EQ(installation.Files(), files);
    EXPECT_EQ(registration.Entries(), registry);
    EXPECT_EQ(listed.Present(), entries);
    EXPECT_EQ(products.AllStillRunning(), running);
    EXPECT_EQ(shellItems.Present(kProductName), ProductShellItems::Made(kProductName));
    EXPECT_EQ(ChildProcessIds(uninstaller.Id(), "cmd.exe"), std::vector<DWORD>{});
    EXPECT_EQ(installation.UnregisterRecords(), std::vector<std::string>{});
}
