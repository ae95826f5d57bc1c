// The deletion reaches only what the install folder holds, whatever is done
// to the folder meanwhile: links inside it (which Wine shows as plain
// entries), a hard link to a file outside, folders swapped for links while
// it runs (by a watcher on the Unix side, tests/fixtures/link_service.py),
// the install folder itself swapped right after its check, and another
// folder put in its place before it. What lies
// outside keeps its bytes and its attributes, and the exit code says
// whether anything was left. And the uninstall ends as it should where the
// log lies inside the folder, the program's own file has nowhere to go,
// TEMP is relative, a file waits for another program to let go of it, and
// two runs meet.
#include "frame/core/system.h"
#include "tests/harness/child_process.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_at.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"
#include "tests/harness/tree_snapshot.h"
#include "tests/harness/unix_side.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& text) {
    return WideFrom(CP_ACP, text);
}

bool MakeFile(const std::wstring& path, const std::string& bytes = "outside") {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return true;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The attributes of every file in a tree, with the tree's bytes: what a
// wrong deletion or a changed read-only flag would show.
struct Outside {
    TreeSnapshot bytes;
    std::vector<std::pair<std::string, DWORD>> attributes;
};

void NoteAttributes(const std::string& folder, const std::string& below, Outside* outside) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        outside->attributes.push_back({below + name, entry.dwFileAttributes});
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            NoteAttributes(folder + "\\" + name, below + name + "\\", outside);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

Outside Look(const std::wstring& folder) {
    Outside outside;
    std::string ansi = WideTo(CP_ACP, folder);
    outside.bytes = SnapshotTree(ansi);
    NoteAttributes(ansi, "", &outside);
    return outside;
}

void ExpectUnchanged(const Outside& before, const std::wstring& folder) {
    Outside after = Look(folder);
    EXPECT_EQ(TreeChanges(before.bytes, after.bytes), "");
    EXPECT_EQ(after.attributes, before.attributes);
}

struct Outcome {
    DWORD exitCode = kStillRunning;
    std::string log;
};

// /S with a log of its own, from directory (the caller's if empty), with
// the product's environment and more.
Outcome Unattended(const ProductAt& product, const std::wstring& log, const std::string& directory = "",
               std::vector<std::string> environment = {}) {
    for (const std::string& variable : product.Environment())
        environment.push_back(variable);
    Outcome run;
    Child child = StartWideChild(L"\"" + product.Uninstaller() + L"\" /S /LOG=\"" + log + L"\"", directory,
                                 environment);
    std::vector<SeenMessageBox> boxes;
    if (child.process)
        run.exitCode = WaitChildAnsweringBoxes(child, 120000, &boxes);
    CloseChild(child);
    run.log = ReadWholeFile(WideTo(CP_ACP, log));
    return run;
}

class UninstallReach : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(UnixSide::Problem(), "");
        ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
        log = Wide(scratch / "uninstall.log");
    }
    void TearDown() override { RemoveDirectoryTree(base.c_str()); }

    // What the log says is left, as its exit code says.
    void ExpectExitCodeSaysWhatIsLeft(const Outcome& run, const ProductAt& product) {
        EXPECT_EQ(run.exitCode, product.Exists() ? 3u : 0u) << run.log;
    }

    TempDirectory scratch{"reach"};
    std::wstring base = Wide(scratch.path);
    std::wstring outside = base + L"\\outside";
    std::wstring log;
};

// Links to files, one to a read-only file, and a link to an empty folder,
// all leading outside; a hard link to a read-only file outside. Wine shows
// a link to a file as a plain file and opens what it leads to: such an
// entry is left, and logged. A hard link is a name of the folder's own: it
// goes, and the file's read-only flag, which all its names share, is as it
// was.
TEST_F(UninstallReach, LinksInsideLeadNowhereOutside) {
    ASSERT_TRUE(MakeFile(outside + L"\\plain.txt"));
    ASSERT_TRUE(MakeFile(outside + L"\\read-only.txt"));
    ASSERT_TRUE(MakeFile(outside + L"\\hard-read-only.txt"));
    ASSERT_TRUE(CreateDirectoryW((outside + L"\\empty").c_str(), nullptr));
    SetFileAttributesW((outside + L"\\read-only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW((outside + L"\\hard-read-only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    ProductAt product(base + L"\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    const std::wstring inside = product.Folder();
    ASSERT_EQ(UnixSide::Link(inside + L"\\plain-link.txt", outside + L"\\plain.txt"), "");
    ASSERT_EQ(UnixSide::Link(inside + L"\\skin\\read-only-link.txt", outside + L"\\read-only.txt"), "");
    ASSERT_EQ(UnixSide::Link(inside + L"\\empty-link", outside + L"\\empty"), "");
    ASSERT_TRUE(CreateHardLinkW((inside + L"\\hard.txt").c_str(), (outside + L"\\hard-read-only.txt").c_str(), nullptr));
    Outside before = Look(outside);

    Outcome run = Unattended(product, log);

    ExpectUnchanged(before, outside);
    EXPECT_FALSE(Exists(inside + L"\\hard.txt"));
    ExpectExitCodeSaysWhatIsLeft(run, product);
}

// A folder of the product swapped for a link to a folder of another's
// same-named files right after the list is made: its files are reached
// through the folder the list held, never through the link.
TEST_F(UninstallReach, AFolderSwappedAfterTheListLeadsNowhereOutside) {
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::wstring victim = outside + L"\\victim" + std::to_wstring(round);
        ProductAt product(base + L"\\YouGuang" + std::to_wstring(round));
        ASSERT_EQ(product.Problem(), "");
        const std::wstring data = product.Folder() + L"\\data";
        ASSERT_TRUE(CreateDirectoryW(data.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(victim.c_str(), nullptr));
        for (int i = 0; i < 200; i++) {
            std::wstring name = L"\\file" + std::to_wstring(i) + L".dat";
            ASSERT_TRUE(MakeFile(data + name, "product"));
            ASSERT_TRUE(MakeFile(victim + name));
        }
        Outside before = Look(outside);
        UnixSide::Swap swap = UnixSide::SwapWhenHolding(data, product.Folder() + L"\\data-aside", victim, log,
                                                        "files listed: ");
        Outcome run = Unattended(product, log);
        EXPECT_TRUE(UnixSide::Swapped(swap, 1000)) << run.log;
        ExpectUnchanged(before, outside);
        ExpectExitCodeSaysWhatIsLeft(run, product);
        DeleteFileW(log.c_str());
    }
}

// The folder that the list passes over (named like the program) is removed
// in the last walk, after the marker: swapped for a link then, as it is
// walked or before, it leads nowhere outside either.
TEST_F(UninstallReach, AFolderSwappedDuringTheLastWalkLeadsNowhereOutside) {
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::wstring victim = outside + L"\\victim" + std::to_wstring(round);
        ProductAt product(base + L"\\YouGuang" + std::to_wstring(round));
        ASSERT_EQ(product.Problem(), "");
        const std::wstring late = product.Folder() + L"\\plugins\\uninstaller.exe";
        ASSERT_TRUE(CreateDirectoryW((product.Folder() + L"\\plugins").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(late.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(victim.c_str(), nullptr));
        for (int i = 0; i < 1000; i++) {
            std::wstring name = L"\\file" + std::to_wstring(i) + L".dat";
            ASSERT_TRUE(MakeFile(late + name, "product"));
            ASSERT_TRUE(MakeFile(victim + name));
        }
        Outside before = Look(outside);
        UnixSide::Swap swap = UnixSide::SwapWhenHolding(late, product.Folder() + L"\\plugins\\aside", victim, log,
                                                        "installation marker removed");
        Outcome run = Unattended(product, log);
        UnixSide::Swapped(swap, 1000);
        ExpectUnchanged(before, outside);
        ExpectExitCodeSaysWhatIsLeft(run, product);
        DeleteFileW(log.c_str());
    }
}

// The install folder itself swapped for a link to a folder of the user's
// files right after its check: the uninstall works on the folder it holds.
TEST_F(UninstallReach, TheInstallFolderSwappedAfterItsCheckLeadsNowhereOutside) {
    std::wstring documents = outside + L"\\Documents";
    ASSERT_TRUE(CreateDirectoryW(documents.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((documents + L"\\skin").c_str(), nullptr));
    for (const wchar_t* name : {L"\\readme.txt", L"\\skin\\main.bmp", L"\\letter.doc"})
        ASSERT_TRUE(MakeFile(documents + name));
    ProductAt product(base + L"\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    Outside before = Look(outside);
    UnixSide::Swap swap = UnixSide::SwapWhenHolding(product.Folder(), base + L"\\YouGuang-aside", documents, log,
                                                    "installation check: npygplug.dll found");
    Outcome run = Unattended(product, log);
    EXPECT_TRUE(UnixSide::Swapped(swap, 1000)) << run.log;
    ExpectUnchanged(before, outside);
    EXPECT_NE(run.exitCode, 0u) << run.log;
}

// While the window waits for the click, the folder above the installation
// is moved aside and another folder put in the installation's place: it
// holds a marker and a file of the program's name, and looks like an
// installation, but the program does not stand in it. It is refused and
// keeps everything. (The installation itself cannot be moved: it is the
// program's current directory.)
TEST_F(UninstallReach, AFolderPutInTheInstallFoldersPlaceBeforeItsCheckIsRefused) {
    ProductAt product(base + L"\\above\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    RunningUninstaller uninstaller(product.Uninstaller(), product.Environment());
    ASSERT_TRUE(uninstaller.Shown());
    ASSERT_TRUE(MoveFileW((base + L"\\above").c_str(), (base + L"\\above-aside").c_str())) << GetLastError();
    ASSERT_TRUE(CreateDirectoryW((base + L"\\above").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(product.Folder().c_str(), nullptr));
    for (const wchar_t* name : {L"\\npygplug.dll", L"\\uninstaller.exe", L"\\letter.doc"})
        ASSERT_TRUE(MakeFile(product.Folder() + name));
    Outside before = Look(product.Folder());
    std::string question = uninstaller.ControlText(UninstallerControl::kQuestion);
    uninstaller.Click(UninstallerControl::kConfirm);
    // Refused, the window stays and says why; taken, the folder goes.
    auto refused = [&] {
        return uninstaller.ControlVisible(UninstallerControl::kQuestion) &&
               uninstaller.ControlText(UninstallerControl::kQuestion) != question;
    };
    ASSERT_TRUE(WaitUntil([&] { return !uninstaller.Running() || refused(); }, 60000));
    ExpectUnchanged(before, product.Folder());
    EXPECT_TRUE(refused()) << "the program ended instead of refusing";
}

// /LOG=u.log typed in the install folder, and a log named by its full path
// there: the installation goes, the log goes on in the temporary folder
// under its name and says so.
TEST_F(UninstallReach, ALogInsideTheFolderMovesToTheTemporaryFolder) {
    for (bool relative : {true, false}) {
        SCOPED_TRACE(relative ? "relative" : "full path");
        ProductAt product(base + L"\\YouGuang");
        ASSERT_EQ(product.Problem(), "");
        std::wstring name = L"yg-reach-" + std::to_wstring(GetCurrentProcessId()) + (relative ? L"-r.log" : L"-f.log");
        std::string directory = WideTo(CP_ACP, product.Folder());
        Outcome run = Unattended(product, relative ? name : product.Folder() + L"\\" + name, directory);
        EXPECT_EQ(run.exitCode, 0u);
        EXPECT_FALSE(product.Exists());
        wchar_t temporary[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temporary);
        std::string moved = ReadWholeFile(WideTo(CP_ACP, temporary + name));
        DeleteFileW((temporary + name).c_str());
        EXPECT_NE(moved.find("log moved to " + WideTo(CP_UTF8, temporary + name)), std::string::npos) << moved;
        EXPECT_NE(moved.find("install directory removed"), std::string::npos) << moved;
        EXPECT_NE(moved.find("exit code: 0\r\n"), std::string::npos) << moved;
    }
}

// The temporary folder on another volume and the folder above the
// installation not writable: the program's own file can go nowhere, so the
// installation keeps its marker for another run, which finishes once the
// folder above can be written again, and adds its lines to the same log.
TEST_F(UninstallReach, AProgramWithNowhereToGoLeavesAnInstallationToRunAgain) {
    std::string volume = "/dev/shm/yg-reach-" + std::to_string(GetCurrentProcessId());
    std::wstring above = base + L"\\above";
    ASSERT_TRUE(CreateDirectoryW(above.c_str(), nullptr));
    ProductAt product(above + L"\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    ASSERT_EQ(UnixSide::MapDrive(L'Q', volume), "");
    ASSERT_EQ(UnixSide::SetImmutable(above, true), "");
    std::vector<std::string> elsewhere = {"TEMP=Q:\\", "TMP=Q:\\"};

    Outcome first = Unattended(product, log, "", elsewhere);
    EXPECT_EQ(first.exitCode, 3u) << first.log;
    EXPECT_TRUE(Exists(product.Uninstaller()));
    EXPECT_TRUE(Exists(product.Folder() + L"\\npygplug.dll"));
    EXPECT_NE(first.log.find("the program's own file could not be moved out of the install directory"),
              std::string::npos)
        << first.log;

    ASSERT_EQ(UnixSide::SetImmutable(above, false), "");
    Outcome second = Unattended(product, log, "", elsewhere);
    EXPECT_EQ(second.exitCode, 0u) << second.log;
    EXPECT_FALSE(product.Exists());
    // The second run's lines follow the first's in the log it was given.
    EXPECT_EQ(second.log.compare(0, first.log.size(), first.log), 0) << second.log;
    EXPECT_GT(second.log.size(), first.log.size());
    UnixSide::MapDrive(L'Q', "");
}

// A relative TEMP means what it means where the program was started.
TEST_F(UninstallReach, ARelativeTemporaryFolderIsTheStartDirectorysOwn) {
    ASSERT_TRUE(CreateDirectoryW((base + L"\\reltmp").c_str(), nullptr));
    ProductAt product(base + L"\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    Outcome run = Unattended(product, log, scratch.path, {"TEMP=reltmp", "TMP=reltmp"});
    EXPECT_EQ(run.exitCode, 0u) << run.log;
    EXPECT_FALSE(product.Exists());
}

// A file that another program holds with delete sharing is only pending
// deletion until it lets go: its folder is waited for, not given up.
TEST_F(UninstallReach, AFileWaitingForAnotherProgramToLetGoIsWaitedFor) {
    ProductAt product(base + L"\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    std::wstring busy = product.Folder() + L"\\skin\\busy.dat";
    ASSERT_TRUE(MakeFile(busy, "product"));
    HANDLE held = CreateFileW(busy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::string> environment = product.Environment();
    Child child = StartWideChild(L"\"" + product.Uninstaller() + L"\" /S /LOG=\"" + log + L"\"", "", environment);
    ASSERT_TRUE(child.process);
    // The marker goes right before the last walk over what is left.
    bool reached = WaitUntil([&] { return !Exists(product.Folder() + L"\\npygplug.dll"); }, 60000);
    // Let go a second later, as a scanner that has looked at the file.
    Sleep(1000);
    CloseHandle(held);
    std::vector<SeenMessageBox> boxes;
    DWORD exitCode = WaitChildAnsweringBoxes(child, 60000, &boxes);
    CloseChild(child);
    EXPECT_TRUE(reached);
    EXPECT_EQ(exitCode, 0u) << ReadWholeFile(WideTo(CP_ACP, log));
    EXPECT_FALSE(product.Exists());
}

// Two runs of one installation at work together: both past their checks
// (each held at its first DLL's unregistration until the other is there
// too), each ends with 0, the one that finds the other has removed the
// folder too.
TEST_F(UninstallReach, TwoRunsTogetherBothEndWithZero) {
    ProductAt product(base + L"\\YouGuang");
    ASSERT_EQ(product.Problem(), "");
    UnregisterGate gate;
    std::vector<std::string> environment = product.Environment();
    environment.push_back(gate.Variable());
    std::vector<Child> runs;
    std::wstring logs[2] = {log + L"-a.log", log + L"-b.log"};
    for (const std::wstring& one : logs)
        runs.push_back(StartWideChild(L"\"" + product.Uninstaller() + L"\" /S /LOG=\"" + one + L"\"", "", environment));
    // Each unregistration records two lines: the command and the directory.
    EXPECT_TRUE(WaitUntil([&] { return product.UnregisterRecords().size() >= 4; }, 60000));
    gate.Open();
    for (size_t i = 0; i < runs.size(); i++) {
        ASSERT_TRUE(runs[i].process);
        std::vector<SeenMessageBox> boxes;
        EXPECT_EQ(WaitChildAnsweringBoxes(runs[i], 60000, &boxes), 0u) << ReadWholeFile(WideTo(CP_ACP, logs[i]));
        CloseChild(runs[i]);
    }
    EXPECT_FALSE(product.Exists());
}

}  // namespace
