// The uninstall end to end: the real uninstaller, copied into a fixture
// installation and started as a user starts it, removes the product when
// its confirm button is clicked, and the install directory with it before
// it ends.
#include "tests/harness/process_parameters.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/product_processes.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

const wchar_t* const kProductName = L"\x67DA\x5149\x89C6\x542C";  // 柚光视听
const wchar_t* const kSiblingName = L"YgNeighbour";
// The product's programs of another folder, and one whose name only
// begins like a product program's.
const std::vector<std::string> kOtherFoldersImages = {"ygplayer.exe", "ygnotify.exe", "ygcore.exe.helper.exe"};

std::string SystemDirectory() {
    char directory[MAX_PATH] = {};
    GetSystemDirectoryA(directory, MAX_PATH);
    return directory;
}

// How the uninstall is started: by a click on the confirm button, by the
// keyboard alone (Tab round to it and Enter, or Space on it as the window
// opens), or unattended with the switch, in either letter case.
enum class Start { kClick, kTabEnter, kSpace, kSwitch, kLowerCaseSwitch };

std::string StartName(const testing::TestParamInfo<Start>& info) {
    switch (info.param) {
    case Start::kClick:
        return "Clicked";
    case Start::kTabEnter:
        return "TabEnter";
    case Start::kSpace:
        return "Space";
    case Start::kSwitch:
        return "Switch";
    case Start::kLowerCaseSwitch:
        return "LowerCaseSwitch";
    }
    return "";
}

// What one uninstall of a full installation did, observed at the moments
// that matter: while regsvr32 runs, when the uninstaller has ended, and once
// the command it left behind has run.
struct Observed {
    std::string problem;  // why the uninstall could not be observed
    bool progressInPlaceOfQuestion = false;
    bool secondClickWhileHeld = false;  // in the window: a second press made while the first DLL held it
    bool visibleWindowSeen = false;  // unattended: any visible window of the uninstaller
    DWORD exitCode = kStillRunning;
    std::vector<SeenMessageBox> boxes;
    std::vector<std::string> unregisterRecords;
    RegistryEntries registryBefore, registryAfter;
    std::vector<std::string> listedBefore, listedAfter;  // installed-programs entries
    std::vector<std::string> productShellItems, siblingShellItems;
    std::vector<DWORD> insideBefore, insideAfter, othersBefore, othersAfter;
    bool insideEndedBeforeRegsvr32 = false;
    TreeSnapshot left;  // what the install directory holds when the program has ended
    TreeSnapshot linkedBefore, linkedAfter;
    std::vector<DWORD> commandsStarted;
    std::string temporaryFolder;
    std::vector<std::string> deletedAtRestart;
    std::string installDirectory;
    bool plantedProgramRan = true;
    std::string log;  // unattended with the switch in capitals: what /LOG=<path> wrote
};

std::string Utf8(const std::string& text) {
    return WideTo(CP_UTF8, WideFrom(CP_ACP, text));
}

std::string Utf8(const std::wstring& text) {
    return WideTo(CP_UTF8, text);
}

// The first DLL holds the uninstaller inside regsvr32 until the gate opens.
bool HeldInRegsvr32(const ProductInstallation& installation, const std::function<bool()>& running) {
    bool held = WaitUntil(
        [&] { return installation.UnregisterRecords().size() >= 2 || installation.PlantedProgramRan() || !running(); },
        10000);
    return held && installation.UnregisterRecords().size() >= 2;
}

// The confirm button pressed, the first time or again.
void PressConfirm(RunningUninstaller* uninstaller, Start start, bool again) {
    switch (start) {
    case Start::kTabEnter:
        // Round the Tab order and back to it; again, the cancel button is
        // gone and the focus stays.
        PressKeys({VK_TAB});
        if (again)
            PressKeys({VK_SHIFT, VK_TAB});
        else
            PressKeys({VK_TAB});
        PressKeys({VK_RETURN});
        break;
    case Start::kSpace:
        PressKeys({VK_SPACE});
        break;
    default:
        uninstaller->Click(UninstallerControl::kConfirm);
    }
}

// In the window: the progress shows in place of the question, and a second
// press made while the first DLL holds the uninstaller (it handles no input
// until its walk through the files) reaches it while the uninstall runs.
DWORD RunShown(const ProductInstallation& installation, const std::vector<std::string>& environment, Start start,
               const RunningProducts& inside, UnregisterGate* gate, Observed* o, DWORD* id) {
    RunningUninstaller uninstaller(installation.Uninstaller(), environment);
    if (!uninstaller.Shown()) {
        o->problem = "the uninstaller showed no window";
        return kStillRunning;
    }
    *id = uninstaller.Id();
    PressConfirm(&uninstaller, start, false);
    bool held = HeldInRegsvr32(installation, [&] { return uninstaller.Running(); });
    o->insideEndedBeforeRegsvr32 = held && inside.AllStillRunning().empty();
    o->progressInPlaceOfQuestion = !uninstaller.ControlVisible(UninstallerControl::kQuestion) &&
                                   !uninstaller.ControlVisible(UninstallerControl::kCancel) &&
                                   uninstaller.ControlVisible(UninstallerControl::kProgressBackground) &&
                                   uninstaller.ControlVisible(UninstallerControl::kProgressFill) &&
                                   uninstaller.ControlVisible(UninstallerControl::kProgressText);
    if (held) {
        PressConfirm(&uninstaller, start, true);
        o->secondClickWhileHeld = installation.UnregisterRecords().size() == 2 && uninstaller.Running();
    }
    gate->Open();
    DWORD code = uninstaller.WaitForExit(60000);
    o->boxes = uninstaller.boxes;
    return code;
}

// Unattended, as a deployment tool starts it: no window of the uninstaller
// is ever visible, neither while regsvr32 holds it nor until it ends.
DWORD RunUnattended(const ProductInstallation& installation, const std::vector<std::string>& environment,
                    const std::string& switchText, const RunningProducts& inside, UnregisterGate* gate, Observed* o,
                    DWORD* id) {
    std::string program = installation.Uninstaller();
    Child child = StartDetachedChild(Quoted(program) + " " + switchText, installation.Directory(), environment);
    if (!child.process) {
        o->problem = "the uninstaller did not start";
        return kStillRunning;
    }
    *id = child.id;
    auto running = [&] { return WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT; };
    auto look = [&] { o->visibleWindowSeen = o->visibleWindowSeen || HasVisibleWindow(child.id); };
    bool held = HeldInRegsvr32(installation, [&] { look(); return running(); });
    o->insideEndedBeforeRegsvr32 = held && inside.AllStillRunning().empty();
    look();
    gate->Open();
    WaitUntil([&] { look(); return !running(); }, 60000);
    DWORD code = WaitChildAnsweringBoxes(child, 1000, &o->boxes);
    CloseChild(child);
    return code;
}

class UninstallOfAFullInstallation : public testing::TestWithParam<Start> {
protected:
    void SetUp() override {
        Observed*& o = observed[GetParam()];
        if (!o) {
            o = new Observed;
            o->problem = Run(GetParam(), o);
        }
        ASSERT_EQ(o->problem, "");
        this->o = o;
    }
    static void TearDownTestSuite() {
        for (auto& [start, o] : observed)
            delete o;
        observed.clear();
    }

    static std::string Run(Start start, Observed* o);
    static std::map<Start, Observed*> observed;
    const Observed* o = nullptr;
};

std::map<Start, Observed*> UninstallOfAFullInstallation::observed;

std::string UninstallOfAFullInstallation::Run(Start start, Observed* o) {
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
    RunningProducts inside(kEveryProductImage, installation.Directory() + "\\bin");
    RunningProducts others(kOtherFoldersImages);
    if (!inside.Started() || !others.Started())
        return "the product processes did not start";
    o->insideBefore = inside.AllStillRunning();
    o->othersBefore = others.AllStillRunning();
    o->registryBefore = registration.Entries();
    o->linkedBefore = installation.LinkedFilesBefore();
    std::vector<std::string> deletedBefore = FilesDeletedAtRestart();

    UnregisterGate gate;
    std::vector<std::string> environment = installation.Environment();
    environment.push_back(gate.Variable());
    TempDirectory logFolder("log");
    std::string logFile = logFolder / "uninstall.log";
    DWORD id = 0;
    bool unattended = start == Start::kSwitch || start == Start::kLowerCaseSwitch;
    o->exitCode = !unattended ? RunShown(installation, environment, start, inside, &gate, o, &id)
                              : RunUnattended(installation, environment,
                                              start == Start::kSwitch ? "/S /LOG=" + logFile : "/s", inside, &gate,
                                              o, &id);
    o->log = ReadWholeFile(logFile);
    if (!o->problem.empty())
        return o->problem;

    // Looked at when the program has ended: nothing of it runs any more.
    o->left = SnapshotTree(installation.Directory());
    o->linkedAfter = ProductInstallation::LinkedFiles();
    o->commandsStarted = ChildProcessIds(id, "cmd.exe");
    for (const std::string& file : FilesDeletedAtRestart()) {
        if (std::find(deletedBefore.begin(), deletedBefore.end(), file) == deletedBefore.end())
            o->deletedAtRestart.push_back(file);
    }
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    o->temporaryFolder = temporary;
    o->unregisterRecords = installation.UnregisterRecords();
    o->registryAfter = registration.Entries();
    o->listedAfter = listed.Present();
    o->productShellItems = shellItems.Present(kProductName);
    o->siblingShellItems = shellItems.Present(kSiblingName);
    o->insideAfter = inside.AllStillRunning();
    o->othersAfter = others.AllStillRunning();
    o->plantedProgramRan = installation.PlantedProgramRan();
    for (const std::string& copy : o->deletedAtRestart)
        DeleteFileA(copy.c_str());
    return "";
}

}  // namespace

// The file that the test holds open keeps the install directory: both runs
// end with 3. The window's run says so before it ends, in one box naming
// the folder that is left; /S shows nothing.
TEST_P(UninstallOfAFullInstallation, EndsSayingThatAFileKeptTheFolder) {
    bool unattended = GetParam() == Start::kSwitch || GetParam() == Start::kLowerCaseSwitch;
    EXPECT_EQ(o->exitCode, 3u);
    if (unattended) {
        for (const SeenMessageBox& box : o->boxes)
            ADD_FAILURE() << "message box \"" << box.caption << "\": " << box.text;
        return;
    }
    ASSERT_EQ(o->boxes.size(), 1u);
    EXPECT_EQ(o->boxes[0].caption, "柚光视听卸载程序");
    EXPECT_NE(o->boxes[0].text.find("未能删除"), std::string::npos) << o->boxes[0].text;
    EXPECT_NE(o->boxes[0].text.find(o->installDirectory + "\\"), std::string::npos) << o->boxes[0].text;
}

INSTANTIATE_TEST_SUITE_P(Uninstall, UninstallOfAFullInstallation,
                         testing::Values(Start::kClick, Start::kTabEnter, Start::kSpace, Start::kSwitch,
                                         Start::kLowerCaseSwitch),
                         StartName);

// Confirmed in the window, the progress shows in place of the question;
// unattended, no window of the uninstaller is ever visible.
TEST_P(UninstallOfAFullInstallation, ShowsTheProgressOnlyWhenConfirmedInTheWindow) {
    if (GetParam() != Start::kSwitch && GetParam() != Start::kLowerCaseSwitch)
        EXPECT_TRUE(o->progressInPlaceOfQuestion);
    else
        EXPECT_FALSE(o->visibleWindowSeen);
}

// Through the system's regsvr32, started by its full path: the planted one
// in the install directory never runs. A second press on confirm, made
// while the uninstall ran, started nothing.
TEST_P(UninstallOfAFullInstallation, UnregistersEachDllOnceThroughTheSystemsRegsvr32) {
    const std::string dir = Utf8(o->installDirectory);
    std::vector<std::string> expected = {
        "regsvr32 /s /u \"" + dir + "\\\\npygplug.dll\"", Utf8(SystemDirectory()),
        "regsvr32 /s /u \"" + dir + "\\\\ygctl.dll\"",    Utf8(SystemDirectory()),
    };
    EXPECT_EQ(o->unregisterRecords, expected);
    EXPECT_FALSE(o->plantedProgramRan);
    if (GetParam() != Start::kSwitch && GetParam() != Start::kLowerCaseSwitch) {
        EXPECT_TRUE(o->secondClickWhileHeld) << "no second press was made while the uninstall ran";
    }
}

TEST_P(UninstallOfAFullInstallation, DeletesTheClassRegistrationAndTheMachinesRunValueOnly) {
    const RegistryEntries& before = o->registryBefore;
    ASSERT_TRUE(before.count(std::string("HKLM\\") + kProductClassKey + "\\MiscStatus\\1\\"));
    ASSERT_TRUE(before.count(MachineRunEntry(kProductName)));
    RegistryEntries expected = Without(Without(before, std::string("HKLM\\") + kProductClassKey),
                                       MachineRunEntry(kProductName));
    EXPECT_EQ(o->registryAfter, expected);
}

// Those whose UninstallString names this uninstaller, quoted or bare with
// an argument or through an environment variable, in both views of the
// machine's list and in the user's, two of them side by side, and those
// after an entry it cannot read; none of the others, nor the unreadable one.
TEST_P(UninstallOfAFullInstallation, RemovesItsOwnInstalledProgramsEntriesOnly) {
    std::vector<std::string> every = InstalledProgramsEntries::Products();
    for (const std::string& other : InstalledProgramsEntries::Others())
        every.push_back(other);
    std::vector<std::string> before = o->listedBefore;
    std::sort(before.begin(), before.end());
    std::sort(every.begin(), every.end());
    ASSERT_EQ(before, every);
    EXPECT_EQ(o->listedAfter, InstalledProgramsEntries::Others());
}

// Every instance of every product program that runs from the install
// directory, each ended before the DLLs are unregistered; the same names
// from other folders, and a name that only begins like a product's, keep
// running.
TEST_P(UninstallOfAFullInstallation, StopsEveryProductProcessOfTheInstallationAndNoOther) {
    ASSERT_EQ(o->insideBefore.size(), kEveryProductImage.size());
    EXPECT_EQ(o->insideAfter, std::vector<DWORD>{});
    EXPECT_TRUE(o->insideEndedBeforeRegsvr32);
    ASSERT_EQ(o->othersBefore.size(), kOtherFoldersImages.size());
    EXPECT_EQ(o->othersAfter, o->othersBefore);
}

// When the program has ended, what it could not remove is all that is left
// of the install directory: the file in use, and the links to a folder
// outside, which Wine's RemoveDirectory cannot remove (Windows' removes a
// link itself), with the folders holding them. Read-only files, the
// planted programs, the folder named like the uninstaller and its own
// executable are gone.
TEST_P(UninstallOfAFullInstallation, LeavesOnlyWhatIsInUseWhenItEnds) {
    std::vector<std::string> left;
    for (const auto& [path, content] : o->left)
        left.push_back(path + (content == "<link>" ? " (link)" : ""));
    EXPECT_EQ(left, (std::vector<std::string>{"addons", "addons\\shared (link)", kHeldFile, "skin",
                                              "skin\\shared (link)"}));
}

// Neither the walk nor the removals follow a link.
TEST_P(UninstallOfAFullInstallation, NeverEntersADirectoryLink) {
    EXPECT_FALSE(o->linkedBefore.empty());
    EXPECT_EQ(o->linkedAfter, o->linkedBefore);
}

TEST_P(UninstallOfAFullInstallation, RemovesTheProductsShellItemsOnly) {
    EXPECT_EQ(o->productShellItems, std::vector<std::string>{});
    EXPECT_EQ(o->siblingShellItems, ProductShellItems::Made(kSiblingName));
}

// Nothing outlives the program: no command interpreter, only its own
// executable, moved to the temporary folder for the system to delete at
// the next restart.
TEST_P(UninstallOfAFullInstallation, LeavesNoProcessBehindOnlyItsExecutableForTheNextRestart) {
    EXPECT_EQ(o->commandsStarted, std::vector<DWORD>{});
    ASSERT_EQ(o->deletedAtRestart.size(), 1u);
    const std::string& copy = o->deletedAtRestart[0];
    EXPECT_EQ(copy.compare(0, o->temporaryFolder.size(), o->temporaryFolder), 0) << copy;
    EXPECT_EQ(copy.find('\\', o->temporaryFolder.size()), std::string::npos) << copy;
}

// One line a step, with its time, in UTF-8: the file held open is named
// with the system's reason, an entry named in Chinese as it is. The
// program's own file is out before the entries and the marker go, and
// every change that a second run needs the installation for comes before
// the marker goes: a run stopped anywhere before can be run again. The
// file held open keeps the install directory, and the exit code says so.
TEST_P(UninstallOfAFullInstallation, WithALogItWritesEveryStepAndItsResult) {
    if (GetParam() != Start::kSwitch)
        GTEST_SKIP() << "only the run with /LOG writes a log";
    const std::string directory = Utf8(o->installDirectory);
    const std::string expected[] = {
        "\xEF\xBB\xBF",
        "command line: \"" + directory + "\\uninstaller.exe\" /S /LOG=",
        "version: 1.0.0.0",
        "install directory: " + directory + "\\",
        "locale: 2052, code page: 936",
        "installation check: npygplug.dll found",
        "process ygplayer.exe (id ",
        "): stopped",
        "regsvr32 /s /u \"" + directory + "\\\\npygplug.dll\": exit code 0",
        "regsvr32 /s /u \"" + directory + "\\\\ygctl.dll\": exit code 0",
        "registry HKEY_LOCAL_MACHINE\\",
        ": deleted",
        "files listed: ",
        "not deleted: " + directory + "\\" + kHeldFile + " (error 32)",
        "start-menu folder ",
        "all users' start-menu folder ",
        "desktop shortcut ",
        "all users' desktop shortcut ",
        "autorun value ",
        "the program's own file moved to " + Utf8(o->temporaryFolder),
        "installed-programs entry removed: HKEY_LOCAL_MACHINE (32-bit view)\\SOFTWARE\\Microsoft\\Windows\\"
        "CurrentVersion\\Uninstall\\YgTest Quoted",
        "installed-programs entry removed: HKEY_LOCAL_MACHINE (64-bit view)\\",
        "installed-programs entry removed: HKEY_CURRENT_USER\\",
        "installed-programs entry removed: HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
        "Uninstall\\" + Utf8(kProductName),
        "installation marker removed: " + directory + "\\npygplug.dll",
        "not removed: " + directory + "\\" + kHeldFile + " (error 32)",
        "install directory not removed: " + directory + "\\",
        "exit code: 3\r\n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        size_t found = o->log.find(line, at);
        EXPECT_NE(found, std::string::npos) << "after byte " << at << ": " << line << "\n" << o->log;
        if (found != std::string::npos)
            at = found + line.size();
    }
    // Every line begins with its time.
    for (size_t start = 3, end; start < o->log.size(); start = end + 2) {
        end = o->log.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "an unfinished line";
        EXPECT_EQ(o->log.compare(start, 2, "20"), 0) << o->log.substr(start, end - start);
    }
}

// Without npygplug.dll beside it, the uninstaller takes its folder for no
// installation and touches nothing, neither then nor later.
class UninstallWithoutTheProduct : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
        ASSERT_EQ(installation.Problem(), "");
        ASSERT_TRUE(products.Started());
        files = installation.Files();
        registry = registration.Entries();
        entries = listed.Present();
        running = products.AllStillRunning();
    }
    void ExpectNothingChanged(DWORD uninstallerId) {
        EXPECT_EQ(installation.Files(), files);
        EXPECT_EQ(registration.Entries(), registry);
        EXPECT_EQ(listed.Present(), entries);
        EXPECT_EQ(products.AllStillRunning(), running);
        EXPECT_EQ(shellItems.Present(kProductName), ProductShellItems::Made(kProductName));
        EXPECT_EQ(ChildProcessIds(uninstallerId, "cmd.exe"), std::vector<DWORD>{});
        EXPECT_EQ(installation.UnregisterRecords(), std::vector<std::string>{});
    }

    ProductInstallation installation{"柚光 测试", {false, false, 0}};
    ProductRegistration registration{kProductName, {kSiblingName}, true};
    ProductShellItems shellItems{kProductName, {kSiblingName}};
    InstalledProgramsEntries listed{installation.Uninstaller()};
    RunningProducts products;
    std::set<std::string> files;
    RegistryEntries registry;
    std::vector<std::string> entries;
    std::vector<DWORD> running;
};

TEST_F(UninstallWithoutTheProduct, ClickedItShowsTheDirectoryError) {
    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    EXPECT_EQ(uninstaller.ConfirmAndAwaitQuestionText("目录错误或已卸载？", "uninstall_no_installation.png"),
              "目录错误或已卸载？");

    EXPECT_TRUE(uninstaller.Running());
    EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kQuestion));
    EXPECT_FALSE(uninstaller.ControlVisible(UninstallerControl::kProgressFill));
    EXPECT_FALSE(uninstaller.ControlVisible(UninstallerControl::kProgressText));
    EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kCancel));
    EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kConfirm));

    uninstaller.PressEsc();
    EXPECT_EQ(uninstaller.WaitForExit(5000), 0u);
    EXPECT_TRUE(uninstaller.boxes.empty());
    ExpectNothingChanged(uninstaller.Id());
}

// Unattended it ends at once with 2, without a window or a message.
TEST_F(UninstallWithoutTheProduct, UnattendedItEndsWithTwo) {
    Child child = StartDetachedChild(Quoted(installation.Uninstaller()) + " /S", installation.Directory(),
                                     installation.Environment());
    ASSERT_TRUE(child.process);
    bool visible = false;
    WaitUntil(
        [&] {
            visible = visible || HasVisibleWindow(child.id);
            return WaitForSingleObject(child.process, 0) != WAIT_TIMEOUT;
        },
        20000);
    std::vector<SeenMessageBox> boxes;
    EXPECT_EQ(WaitChildAnsweringBoxes(child, 1000, &boxes), 2u);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(boxes.empty());
    ExpectNothingChanged(child.id);
    CloseChild(child);
}

namespace {

int CountFiles(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        count += !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    while (FindNextFileA(search, &entry));
    FindClose(search);
    return count;
}

std::set<std::string> TemporaryLogs() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    std::set<std::string> logs;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((std::string(folder) + "YouGuang-Uninstall-*.log").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return logs;
    do
        logs.insert(std::string(folder) + entry.cFileName);
    while (FindNextFileA(search, &entry));
    FindClose(search);
    return logs;
}

}  // namespace

// /LOG alone: a new file in the temporary folder, named with the product,
// the date and the time.
TEST_F(UninstallWithoutTheProduct, UnattendedWithLogAloneItWritesANewLogInTheTemporaryFolder) {
    std::set<std::string> before = TemporaryLogs();
    UnattendedRun run = RunUnattended(Quoted(installation.Uninstaller()) + " /S /LOG", installation.Directory(),
                                      installation.Environment());
    EXPECT_EQ(run.exitCode, 2u);
    std::set<std::string> added;
    for (const std::string& log : TemporaryLogs()) {
        if (!before.count(log))
            added.insert(log);
    }
    ASSERT_EQ(added.size(), 1u);
    std::string log = ReadWholeFile(*added.begin());
    DeleteFileA(added.begin()->c_str());
    EXPECT_NE(log.find("installation check: npygplug.dll missing: nothing was changed"), std::string::npos) << log;
    EXPECT_NE(log.find("exit code: 2\r\n"), std::string::npos) << log;
    EXPECT_FALSE(run.windowSeen);
    ExpectNothingChanged(run.id);
}

// A log that is there already is added to, as a run after an interrupted
// one adds to its log: no second mark of UTF-8 in its middle.
TEST_F(UninstallWithoutTheProduct, UnattendedItAddsToALogThatIsThere) {
    TempDirectory logFolder("log");
    const std::string log = logFolder / "u.log";
    const std::string earlier = "\xEF\xBB\xBF" "2026-01-01 00:00:00.000 exit code: 6\r\n";
    WriteWholeFile(log, earlier);
    UnattendedRun run = RunUnattended(Quoted(installation.Uninstaller()) + " /S /LOG=" + log,
                                      installation.Directory(), installation.Environment());
    EXPECT_EQ(run.exitCode, 2u);
    std::string written = ReadWholeFile(log);
    EXPECT_EQ(written.compare(0, earlier.size(), earlier), 0) << written;
    EXPECT_EQ(written.find("\xEF\xBB\xBF", 1), std::string::npos) << written;
    EXPECT_NE(written.find("installation check: npygplug.dll missing: nothing was changed"), std::string::npos)
        << written;
    ExpectNothingChanged(run.id);
}

// The window's run writes the log the switch asks for, to its last line.
TEST_F(UninstallWithoutTheProduct, ClickedWithALogItWritesItsStepsAndExitCode) {
    TempDirectory logFolder("log");
    const std::string log = logFolder / "u.log";
    {
        RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment(), "/LOG=" + log);
        ASSERT_TRUE(uninstaller.Shown());
        EXPECT_EQ(uninstaller.ConfirmAndAwaitQuestionText("目录错误或已卸载？", "uninstall_no_installation_log.png"),
                  "目录错误或已卸载？");
        uninstaller.Click(UninstallerControl::kCancel);
        EXPECT_EQ(uninstaller.WaitForExit(5000), 0u);
    }
    std::string written = ReadWholeFile(log);
    EXPECT_EQ(written.compare(0, 3, "\xEF\xBB\xBF"), 0) << written;
    EXPECT_NE(written.find("installation check: npygplug.dll missing: nothing was changed"), std::string::npos)
        << written;
    const std::string last = " exit code: 0\r\n";
    ASSERT_GE(written.size(), last.size()) << written;
    EXPECT_EQ(written.substr(written.size() - last.size()), last) << written;
}

// A log that cannot be written changes nothing else.
TEST_F(UninstallWithoutTheProduct, ALogThatCannotBeWrittenChangesNothingElse) {
    UnattendedRun run = RunUnattended(Quoted(installation.Uninstaller()) + " /LOG=C:\\no\\such\\folder\\u.log /S",
                                      installation.Directory(), installation.Environment());
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.windowSeen);
    ExpectNothingChanged(run.id);
}

// Stopped part way through the deletion, as by a restart or a deployment
// tool's time-out, the uninstall leaves an installation that a second run
// finishes.
TEST(UninstallInterrupted, ASecondRunRemovesWhatTheFirstLeft) {
    ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
    ProductInstallation installation("柚光 中断", {true, false, 6000});
    ASSERT_EQ(installation.Problem(), "");
    ProductShellItems shellItems(kProductName, {kSiblingName});
    InstalledProgramsEntries listed(installation.Uninstaller());
    const std::string data = installation.Directory() + "\\data";

    Child first = StartDetachedChild(Quoted(installation.Uninstaller()) + " /S", installation.Directory(),
                                     installation.Environment());
    ASSERT_TRUE(first.process);
    // Files of the top level go first, then those of data\.
    bool underway = WaitUntil([&] { return CountFiles(data) < 5900; }, 60000);
    TerminateProcess(first.process, 1);
    WaitForSingleObject(first.process, 10000);
    CloseChild(first);
    ASSERT_TRUE(underway);
    ASSERT_GT(CountFiles(data), 0);
    EXPECT_TRUE(installation.DirectoryExists());

    UnattendedRun second =
        RunUnattended(Quoted(installation.Uninstaller()) + " /S", installation.Directory(), installation.Environment());
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_FALSE(second.windowSeen);
    EXPECT_FALSE(installation.DirectoryExists()) << installation.Directory();
    EXPECT_EQ(shellItems.Present(kProductName), std::vector<std::string>{});
    EXPECT_EQ(listed.Present(), InstalledProgramsEntries::Others());
}

// Wine's setting for one program, by its file name, that shell32 never
// loads into it: the uninstaller then finds no library that holds one of
// its late-bound functions, a fatal error before it changes anything.
// Unattended, the report goes to the debugger output and into the log, so
// no box waits for a press that never comes, and the program ends with the
// code that deployment tools and scripts read as failure.
TEST(UninstallUnattended, AFatalErrorShowsNoBoxAndEndsWith1603) {
    ProductInstallation installation{"柚光 测试", {}};
    ASSERT_EQ(installation.Problem(), "");
    UninstallerWithoutShell32 withoutShell32(installation.Uninstaller());
    ASSERT_TRUE(withoutShell32.Made());
    const std::string& program = withoutShell32.Path();
    TempDirectory logFolder("log");
    std::string log = logFolder / "fatal.log";

    Child child = StartDetachedChild(Quoted(program) + " /S /LOG=" + log, installation.Directory(),
                                     installation.Environment());
    std::vector<SeenMessageBox> boxes;
    DWORD exitCode = child.process ? WaitChildAnsweringBoxes(child, 20000, &boxes) : kStillRunning;
    CloseChild(child);
    DebuggedOutcome debugged = RunChildUnderDebugger(Quoted(program) + " /S");

    EXPECT_EQ(exitCode, 1603u);
    for (const SeenMessageBox& box : boxes)
        ADD_FAILURE() << "a box showed: " << box.caption << ": " << box.text;
    EXPECT_EQ(debugged.exitCode, 1603u);
    std::string output;
    for (const std::string& text : debugged.debugOutput)
        output += text;
    EXPECT_NE(output.find("运行时出错!"), std::string::npos) << output;
    std::string written = ReadWholeFile(log);
    EXPECT_NE(written.find("fatal error: " + Utf8("运行时出错!")), std::string::npos) << written;
    EXPECT_NE(written.find("exit code: 1603\r\n"), std::string::npos) << written;
    EXPECT_TRUE(installation.DirectoryExists());
}
