// The uninstall of 10,000 files in 100 folders, from the click on the
// confirm button to the uninstaller's exit, beside a bare program that
// lists the same tree with FindFirstFile and deletes every file. Where the
// time goes: the walk (CollectFiles) and the deletion loop with its
// progress are timed again here, in-process, on the uninstaller's own
// window and an identical tree; the rest is the click to exit of an
// installation of no more than the uninstaller and its marker. Prints rows
// of the benchmark table (tools/benchmark.sh).
#include "frame/ui/form.h"
#include "tests/benchmarks/figures.h"
#include "tests/harness/polling.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "uninstaller/system_functions.h"
#include "uninstaller/file_deletion.h"
#include "uninstaller/uninstall_window.h"
#include "uninstaller/work_report.h"
#include "tests/harness/held_folder.h"
#include "tests/harness/text_values.h"
#include "uninstaller/window_units.h"

#include <string>
#include <vector>

const ProgramDescriptor BenchmarkProgram = {UninstallerFunctions, kUninstallerFunctionCount};

namespace {

const int kFolders = 100;
const int kFilesPerFolder = 100;
const int kRuns = 5;

void MakeTree(const std::string& root) {
    CreateDirectoryA(root.c_str(), nullptr);
    for (int d = 0; d < kFolders; d++) {
        std::string folder = root + "\\folder" + std::to_string(d);
        CreateDirectoryA(folder.c_str(), nullptr);
        for (int f = 0; f < kFilesPerFolder; f++)
            WriteWholeFile(folder + "\\file" + std::to_string(f) + ".dat", "x");
    }
}

// The real uninstaller, copied into the tree beside the product's marker,
// started as a user starts it and its confirm button clicked.
double TimeUninstaller(const std::string& root, bool withFiles) {
    CreateDirectoryA(root.c_str(), nullptr);
    if (withFiles)
        MakeTree(root);
    WriteWholeFile(root + "\\npygplug.dll", "marker");
    std::string program = root + "\\uninstaller.exe";
    CopyFileA((TestProgramDirectory() + "\\uninstaller.exe").c_str(), program.c_str(), FALSE);
    RunningUninstaller uninstaller(program, {});
    LARGE_INTEGER start = Now();
    uninstaller.Click(UninstallerControl::kConfirm);
    WaitForSingleObject(uninstaller.Process(), 120000);
    LARGE_INTEGER end = Now();
    DWORD code = uninstaller.WaitForExit(0);
    if (code != 0)
        Progress("  the uninstaller ended with %lu", code);
    // The command it leaves behind removes the rest a few seconds later.
    WaitUntil([&] { return GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES; }, 30000);
    RemoveTree(root);
    return Milliseconds(start, end);
}

struct Parts {
    double walk = 0;
    double deletion = 0;
};

Parts TimeBareProgram(const std::string& root) {
    MakeTree(root);
    std::string result = root + ".result";
    ChildOutcome outcome =
        RunChildAnsweringBoxes(Quoted(TestProgramDirectory() + "\\bare_delete.exe") + " " + Quoted(root) + " " +
                                   Quoted(result),
                               "", {}, 60000);
    Parts parts;
    if (outcome.exitCode != 0 || sscanf(ReadWholeFile(result).c_str(), "%lf %lf", &parts.walk, &parts.deletion) != 2)
        Progress("  the bare program failed (%lu)", outcome.exitCode);
    DeleteFileA(result.c_str());
    RemoveTree(root);
    return parts;
}

void Show(uint32_t unit, bool visible) {
    WriteProperty(kUninstallerWindow, unit, kPropertyVisible, visible ? 1 : 0);
}

void HandlePendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The window as the deletion loop finds it: the progress in place of the
// question, painted.
void ShowProgressWindow() {
    LoadFirstWindow(kUninstallerWindow);
    Show(kQuestionLabel, false);
    Show(kCancelButton, false);
    Show(kProgressBackground, true);
    Show(kProgressText, true);
    Show(kProgressFill, true);
    HandlePendingMessages();
}

DWORD WINAPI DeleteOnItsOwnThread(void*) {
    DeleteListedFiles();
    return 0;
}

// The deletion on a thread of its own, as the program runs it, while this
// thread runs the window, showing what the deletion reports.
void DeleteBesideTheWindow() {
    StartWorkReport(NotifierOf(kUninstallerWindow));
    HANDLE thread = CreateThread(nullptr, 0, DeleteOnItsOwnThread, nullptr, 0, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        HandlePendingMessages();
    HandlePendingMessages();
    CloseHandle(thread);
}

Parts TimeInProcess(const std::string& root) {
    MakeTree(root);
    HoldInstallFolder(WideFrom(CP_ACP, root), L"uninstaller.exe");
    SetProgress(0);
    HandlePendingMessages();
    LARGE_INTEGER start = Now();
    CollectFiles(&FileList);
    LARGE_INTEGER listed = Now();
    DeleteBesideTheWindow();
    LARGE_INTEGER deleted = Now();
    ReleaseInventory(&FileList);
    ReleaseInstallFolder();
    RemoveTree(root);
    return {Milliseconds(start, listed), Milliseconds(listed, deleted)};
}

}  // namespace

int main() {
    StartFrame(&BenchmarkProgram);
    InitializeFrame();
    InitializeWindows(&ProgramForm);
    ReadMachineAndPlace();
    ShowProgressWindow();

    std::string base = MakeTempDirectory("uninstall-benchmark");
    std::vector<double> uninstall, walk, deletion, rest, bareWalk, bareDeletion, bare;
    for (int run = 1; run <= kRuns; run++) {
        std::string tree = base + "\\run" + std::to_string(run);
        uninstall.push_back(TimeUninstaller(tree + "-uninstaller", true));
        Parts inProcess = TimeInProcess(tree + "-in-process");
        Parts plain = TimeBareProgram(tree + "-bare");
        rest.push_back(TimeUninstaller(tree + "-empty", false));
        walk.push_back(inProcess.walk);
        deletion.push_back(inProcess.deletion);
        bareWalk.push_back(plain.walk);
        bareDeletion.push_back(plain.deletion);
        bare.push_back(plain.walk + plain.deletion);
        Progress("uninstall run %d: click to exit %.0f ms (walk %.0f, deletion loop %.0f, the rest %.0f); bare %.0f ms "
                 "(walk %.0f, deletion %.0f)",
                 run, uninstall.back(), inProcess.walk, inProcess.deletion, rest.back(), bare.back(), plain.walk,
                 plain.deletion);
    }
    RemoveTree(base);

    Spread ours = SpreadOf(uninstall);
    PrintRow("1. Uninstall of 10,000 files in 100 folders, click on the confirm button to exit", Duration(ours),
             Duration(SpreadOf(bare)) + " (list and delete)", Ratio(ours, SpreadOf(bare)), "1.3 x");
    PrintRow("&nbsp;&nbsp;the walk (CollectFiles)", Duration(SpreadOf(walk)) + ", " +
             Percent(SpreadOf(walk).median, ours.median), Duration(SpreadOf(bareWalk)) + " (the listing)",
             Ratio(SpreadOf(walk), SpreadOf(bareWalk)), "");
    PrintRow("&nbsp;&nbsp;the deletion loop with its progress",
             Duration(SpreadOf(deletion)) + ", " + Percent(SpreadOf(deletion).median, ours.median),
             Duration(SpreadOf(bareDeletion)) + " (the deletion)", Ratio(SpreadOf(deletion), SpreadOf(bareDeletion)),
             "");
    PrintRow("&nbsp;&nbsp;the rest: processes, regsvr32, registry, shell items, exit (an empty installation)",
             Duration(SpreadOf(rest)) + ", " + Percent(SpreadOf(rest).median, ours.median), "", "", "");
    return 0;
}
