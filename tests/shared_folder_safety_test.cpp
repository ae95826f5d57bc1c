// The uninstaller run as an administrator runs it, where a mistake would
// cost other people's files: from folders that the system and the users
// share, from folders whose names the command interpreter would expand, and
// beside DLLs planted under system DLLs' names. These tests run in a copy of
// the test prefix without a Z: drive (tests/fixtures/without_drive_z.sh),
// so that a wrong deletion cannot leave the copy.
#include "tests/harness/polling.h"
#include "tests/harness/process_parameters.h"
#include "tests/harness/product_processes.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/tree_snapshot.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace {

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

std::string ProfilesFolder() {
    std::string profile = ShellFolder(CSIDL_PROFILE);
    return profile.substr(0, profile.rfind('\\'));
}

std::string SystemDirectory() {
    char directory[MAX_PATH] = {};
    GetSystemDirectoryA(directory, MAX_PATH);
    return directory;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The product as its installer leaves it in folder: the uninstaller's copy,
// the marker DLL and a few files of its own.
const char* const kProductFiles[] = {"npygplug.dll", "ygplayer.exe", "skin\\main.bmp"};

void PlaceProduct(const std::string& folder) {
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\skin").c_str(), nullptr);
    CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), (folder + "\\uninstaller.exe").c_str(), FALSE);
    for (const char* file : kProductFiles)
        WriteWholeFile(folder + "\\" + file, "product");
}

void RemoveProduct(const std::string& folder) {
    DeleteFileA((folder + "\\uninstaller.exe").c_str());
    for (const char* file : kProductFiles)
        DeleteFileA((folder + "\\" + file).c_str());
    RemoveDirectoryA((folder + "\\skin").c_str());
}

// Other programs' and the user's files beside the product, which must stay.
void PlaceCanaries(const std::string& folder) {
    CreateDirectoryA((folder + "\\YgNeighbour").c_str(), nullptr);
    WriteWholeFile(folder + "\\YgNeighbour\\keep.txt", "a neighbour's file");
    WriteWholeFile(folder + "\\keep-me.txt", "the user's file");
}

void RemoveCanaries(const std::string& folder) {
    DeleteFileA((folder + "\\YgNeighbour\\keep.txt").c_str());
    RemoveDirectoryA((folder + "\\YgNeighbour").c_str());
    DeleteFileA((folder + "\\keep-me.txt").c_str());
}

const char kDirectoryVariable[] = "YouGuangUninstallDirectory";

struct Unattended {
    DWORD exitCode = kStillRunning;
    bool windowSeen = false;
    std::vector<SeenMessageBox> boxes;
    std::vector<DWORD> commandsLeft;  // command interpreters it started
    bool delayedCommandRead = false;
    StartedWith delayedCommand;
    std::string directoryVariable;  // the interpreter's kDirectoryVariable
    bool delayedCommandStopped = false;
};

// Runs the uninstaller's copy in folder with /S to its end, and reads the
// command interpreter it leaves, if any; with stopCommand, stops that
// interpreter once it is read.
Unattended RunUnattended(const std::string& folder, bool stopCommand = false) {
    Unattended run;
    std::string program = folder + "\\uninstaller.exe";
    Child child = StartDetachedChild(Quoted(program) + " /S", folder);
    if (!child.process)
        return run;
    WaitUntil(
        [&] {
            run.windowSeen = run.windowSeen || FindProcessWindow(child.id, "", nullptr, 0);
            return WaitForSingleObject(child.process, 0) != WAIT_TIMEOUT;
        },
        60000);
    run.exitCode = WaitChildAnsweringBoxes(child, 1000, &run.boxes);
    run.commandsLeft = ChildProcessIds(child.id, "cmd.exe");
    if (!run.commandsLeft.empty()) {
        HANDLE command = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE | SYNCHRONIZE,
                                     FALSE, run.commandsLeft[0]);
        if (command) {
            run.delayedCommandRead = WaitUntil([&] { return ReadStartedWith(command, &run.delayedCommand); }, 3000);
            ReadEnvironmentVariable(command, kDirectoryVariable, &run.directoryVariable);
            if (stopCommand && WaitForSingleObject(command, 0) == WAIT_TIMEOUT)
                run.delayedCommandStopped =
                    TerminateProcess(command, 1) && WaitForSingleObject(command, 5000) == WAIT_OBJECT_0;
            CloseHandle(command);
        }
    }
    CloseChild(child);
    return run;
}

// A folder that the system or the users share, and how to find it.
struct SharedFolder {
    const char* name;
    std::string (*path)();
};

const SharedFolder kSharedFolders[] = {
    {"DriveRoot", [] { return std::string("D:"); }},
    {"ProgramFiles", [] { return ShellFolder(CSIDL_PROGRAM_FILES); }},
    {"Desktop", [] { return ShellFolder(CSIDL_DESKTOPDIRECTORY); }},
    {"Documents", [] { return ShellFolder(CSIDL_PERSONAL); }},
    {"ProgramData", [] { return ShellFolder(CSIDL_COMMON_APPDATA); }},
    {"Users", ProfilesFolder},
};

class InASharedFolder : public testing::TestWithParam<SharedFolder> {};

// The product's files in the shared folder itself, as when it was installed
// there by mistake: nothing is touched, the product's files neither.
TEST_P(InASharedFolder, UnattendedItEndsWithFourAndTouchesNothing) {
    std::string folder = GetParam().path();
    ASSERT_NE(folder, "");
    PlaceProduct(folder);
    PlaceCanaries(folder);
    TreeSnapshot before = SnapshotTree(folder);

    Unattended run = RunUnattended(folder);
    EXPECT_EQ(run.exitCode, 4u);
    EXPECT_FALSE(run.windowSeen);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(run.commandsLeft, std::vector<DWORD>{});
    EXPECT_EQ(TreeChanges(before, SnapshotTree(folder)), "");

    RemoveCanaries(folder);
    RemoveProduct(folder);
}

INSTANTIATE_TEST_SUITE_P(SharedFolders, InASharedFolder, testing::ValuesIn(kSharedFolders),
                         [](const testing::TestParamInfo<SharedFolder>& info) { return info.param.name; });

// Clicked, the window says why in place of the question, and cancel still
// ends the program.
TEST(InASharedFolderClicked, ItShowsWhyAndTouchesNothing) {
    std::string folder = ShellFolder(CSIDL_DESKTOPDIRECTORY);
    ASSERT_NE(folder, "");
    PlaceProduct(folder);
    PlaceCanaries(folder);
    TreeSnapshot before = SnapshotTree(folder);
    {
        RunningUninstaller uninstaller(folder + "\\uninstaller.exe", {});
        ASSERT_TRUE(uninstaller.Shown());
        const std::string why = "此文件夹为系统或用户共用，不能卸载。";
        EXPECT_EQ(uninstaller.ConfirmAndAwaitQuestionText(why, "uninstall_shared_folder.png"), why);
        EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kQuestion));
        EXPECT_TRUE(uninstaller.ControlVisible(UninstallerControl::kCancel));
        EXPECT_FALSE(uninstaller.ControlVisible(UninstallerControl::kProgressFill));
        EXPECT_EQ(TreeChanges(before, SnapshotTree(folder)), "");

        uninstaller.Click(UninstallerControl::kCancel);
        EXPECT_EQ(uninstaller.WaitForExit(10000), 0u);
        EXPECT_TRUE(uninstaller.boxes.empty());
    }
    EXPECT_EQ(TreeChanges(before, SnapshotTree(folder)), "");
    RemoveCanaries(folder);
    RemoveProduct(folder);
}

// How a product folder's path reaches the delayed command.
enum class Handover {
    kInTheCommandLine,
    // In the interpreter's environment. Where it holds %NAME% of a defined
    // variable, Wine's interpreter expands the variable's value once more,
    // as Windows' never does, and would remove the folder that names: the
    // interpreter is stopped once its command line and environment are read.
    kInAVariable,
    kInAVariableWineCannotRun,
};

// What parent holds beside the folder name.
TreeSnapshot Neighbours(const std::string& parent, const std::string& name) {
    TreeSnapshot snapshot = SnapshotTree(parent);
    for (auto it = snapshot.begin(); it != snapshot.end();)
        it = it->first == name || it->first.rfind(name + "\\", 0) == 0 ? snapshot.erase(it) : std::next(it);
    return snapshot;
}

// The whole removal of a product folder inside folder, with its neighbours
// there and in a sibling folder named like what the interpreter would
// expand the product folder's name to.
void ExpectRemovedWhole(const std::string& parent, const std::string& name, Handover handover) {
    std::string product = parent + "\\" + name;
    CreateDirectoryA(parent.c_str(), nullptr);
    PlaceProduct(product);
    PlaceCanaries(parent);
    CreateDirectoryA((parent + "\\Windows_NT").c_str(), nullptr);
    WriteWholeFile(parent + "\\Windows_NT\\keep.txt", "what %OS% expands to");
    TreeSnapshot neighbours = Neighbours(parent, name);
    std::string systemProbe = SystemDirectory() + "\\cmd.exe";
    ASSERT_TRUE(Exists(systemProbe));

    Unattended run = RunUnattended(product, handover == Handover::kInAVariableWineCannotRun);
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_EQ(run.commandsLeft.size(), 1u);
    EXPECT_TRUE(run.delayedCommandRead);
    if (handover == Handover::kInTheCommandLine) {
        EXPECT_EQ(run.delayedCommand.commandLine, "cmd /d /c ping 127.0.0.1 -n 5 &rd/s/q \"" + product + "\\\"");
    } else {
        EXPECT_EQ(run.delayedCommand.commandLine,
                  "cmd /d /v:off /c ping 127.0.0.1 -n 5 &rd/s/q \"%" + std::string(kDirectoryVariable) + "%\"");
        EXPECT_EQ(run.directoryVariable, product + "\\");
    }
    if (handover == Handover::kInAVariableWineCannotRun)
        EXPECT_TRUE(run.delayedCommandStopped);
    else
        EXPECT_TRUE(WaitUntil([&] { return !Exists(product); }, 30000)) << product;
    // The interpreter has ended by the time its rd is done.
    HANDLE command = OpenProcess(SYNCHRONIZE, FALSE, run.commandsLeft[0]);
    if (command) {
        WaitForSingleObject(command, 10000);
        CloseHandle(command);
    }
    EXPECT_EQ(TreeChanges(neighbours, Neighbours(parent, name)), "");
    EXPECT_TRUE(Exists(systemProbe));

    RemoveTree(product);
    RemoveTree(parent + "\\Windows_NT");
    RemoveCanaries(parent);
}

TEST(InsideASharedFolder, UnattendedItRemovesTheProductFolderWholeAndNothingBeside) {
    for (int csidl : {CSIDL_PROGRAM_FILES, CSIDL_DESKTOPDIRECTORY}) {
        std::string parent = ShellFolder(csidl);
        SCOPED_TRACE(parent);
        ASSERT_NE(parent, "");
        ExpectRemovedWhole(parent, "柚光视听", Handover::kInTheCommandLine);
    }
}

// %OS% would point rd at Windows_NT beside it, %CD% at the system
// directory where the interpreter runs, !OS! wherever delayed expansion is
// on: each must reach rd as it is.
TEST(AFolderNamedLikeAVariable, UnattendedItIsRemovedItselfAndNothingElse) {
    const std::pair<const char*, Handover> folders[] = {
        {"%OS%", Handover::kInAVariableWineCannotRun},
        {"%CD%", Handover::kInAVariableWineCannotRun},
        {"!OS!", Handover::kInAVariable},
        {"100% 柚光", Handover::kInAVariable},
    };
    for (const auto& [name, handover] : folders) {
        SCOPED_TRACE(name);
        ExpectRemovedWhole("C:\\canaries", name, handover);
    }
    RemoveDirectoryA("C:\\canaries");
}

// Planted under the names of DLLs that the system loads for a program by
// name, a DLL beside either program is never loaded, even where the system
// would prefer a DLL of the program's folder to its own.
TEST(PlantedDlls, NeitherProgramLoadsThem) {
    TempDirectory folder("planted");
    const char* const planted[] = {"version.dll", "uxtheme.dll", "dwmapi.dll"};
    for (const char* program : {"uninstaller.exe", "opener.exe"})
        ASSERT_TRUE(CopyFileA((TestProgramDirectory() + "\\" + program).c_str(), (folder / program).c_str(), FALSE));
    for (const char* dll : planted)
        ASSERT_TRUE(CopyFileA((TestProgramDirectory() + "\\marker_dll.dll").c_str(), (folder / dll).c_str(), FALSE));
    // Set for the whole run by its ctest entry: Wine reads it as a program
    // starts, from the environment Wine itself was started with.
    char overrides[512] = {};
    GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
    ASSERT_NE(std::string(overrides).find("version,uxtheme,dwmapi=n,b"), std::string::npos) << overrides;
    std::vector<std::string> environment = {"RECORD_FILE=" + folder / "opened.txt"};
    {
        RunningUninstaller uninstaller(folder / "uninstaller.exe", environment);
        EXPECT_TRUE(uninstaller.Shown());
        uninstaller.PressEsc();
        EXPECT_EQ(uninstaller.WaitForExit(10000), 0u);
    }
    ChildOutcome opened =
        RunChildAnsweringBoxes(Quoted(folder / "opener.exe") + " " + Quoted(TestProgramDirectory() + "\\recorder.exe"),
                               folder.path, environment);
    EXPECT_EQ(opened.exitCode, 0u);
    EXPECT_TRUE(WaitUntil([&] { return Exists(folder / "opened.txt"); }, 10000)) << "the opener opened nothing";
    for (const char* dll : planted) {
        for (const char* program : {"uninstaller.exe", "opener.exe"})
            EXPECT_FALSE(Exists(folder / (std::string(dll) + "." + program + ".loaded"))) << program << " loaded " << dll;
    }
}

}  // namespace
