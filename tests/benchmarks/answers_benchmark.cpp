// How soon the uninstaller's window answers while it works: the uninstall
// of 100,000 files in its window (tests/uninstall_answers_test.cpp does the
// same with 10,000), clicked as a user clicks it, with a WM_NULL sent by
// SendMessageTimeout and the progress read through its accessible object,
// each every 100 ms from the click to the exit, through a regsvr32 held for
// ten probes. Beside it, the same calls at the same moments to a plain
// window that shows the system's own progress bar and does nothing else.
#include "tests/benchmarks/figures.h"
#include "tests/harness/child_process.h"
#include "tests/harness/message_probe.h"
#include "tests/harness/polling.h"
#include "tests/harness/test_files.h"

namespace {

const int kFolders = 100;
const int kFilesPerFolder = 1000;
const int kFiles = kFolders * kFilesPerFolder;
const DWORD kPrompt = 50;  // ms: an answer a user or a reader would not wait for

// In folders of a thousand: Wine looks a name up in its whole folder, so
// one folder of 100,000 would take most of an hour to fill.
void AddFiles(const std::string& directory) {
    std::string data = directory + "\\data";
    CreateDirectoryA(data.c_str(), nullptr);
    for (int d = 0; d < kFolders; d++) {
        std::string folder = data + "\\folder" + std::to_string(d);
        CreateDirectoryA(folder.c_str(), nullptr);
        for (int f = 0; f < kFilesPerFolder; f++)
            WriteWholeFile(folder + "\\file" + std::to_string(f) + ".dat", "x");
    }
}

size_t Slower(const std::vector<WindowCall>& calls, DWORD limit) {
    size_t slower = 0;
    for (const WindowCall& call : calls)
        slower += call.took > limit;
    return slower;
}

// "370 calls, the longest 12 ms (sent at 2.31 s), 0 over 50 ms, 0 unanswered",
// the moment counted from start.
std::string Summary(const std::vector<WindowCall>& calls, DWORD start) {
    const WindowCall* longest = nullptr;
    for (const WindowCall& call : calls) {
        if (!longest || call.took > longest->took)
            longest = &call;
    }
    char text[160];
    snprintf(text, sizeof text, "%zu calls, the longest %lu ms (sent at %.2f s), %zu over %lu ms, %zu unanswered",
             calls.size(), longest ? static_cast<unsigned long>(longest->took) : 0ul,
             longest ? static_cast<LONG>(longest->sentAt - start) / 1000.0 : 0.0, Slower(calls, kPrompt),
             static_cast<unsigned long>(kPrompt), Unanswered(calls));
    return text;
}

}  // namespace

int main() {
    Progress("answers: making an installation of %d files", kFiles);
    ProductInstallation installation("Youguang Answers", {true, false, 0});
    if (!installation.Problem().empty())
        return Progress("%s", installation.Problem().c_str()), 1;
    AddFiles(installation.Directory());

    // The plain window is called all along, at the same moments: what the
    // uninstall's load on the machine (and on Wine's server, which every
    // process's calls go through) costs a window that does nothing else.
    Child plain = StartChild(Quoted(TestProgramDirectory() + "\\bare_progress.exe"));
    HWND plainWindow = FindProcessWindow(plain.id, "BareProgress", nullptr, 10000);
    HWND plainBar = plainWindow ? FindWindowExA(plainWindow, nullptr, "msctls_progress32", nullptr) : nullptr;
    if (!plainBar)
        return Progress("the plain window did not show"), 1;
    WindowCaller plainProbe(plainWindow, CallKind::kNullMessage);
    WindowCaller plainReader(plainBar, CallKind::kReading);

    LARGE_INTEGER start = Now();
    ProbedUninstall probed = RunProbedUninstall(installation);
    double seconds = Milliseconds(start, Now()) / 1000;
    plainProbe.Stop();
    plainReader.Stop();
    TerminateProcess(plain.process, 0);
    WaitChild(plain, 5000);
    CloseChild(plain);
    if (!probed.problem.empty())
        return Progress("%s", probed.problem.c_str()), 1;

    printf("The window's answers during the uninstall of %d files (%.0f s, exit code %lu), a call of each kind "
           "every 100 ms, beside a plain window with the system's progress bar called at the same moments:\n",
           kFiles, seconds, static_cast<unsigned long>(probed.exitCode));
    const struct {
        const char* name;
        DWORD start, end;
    } phases[] = {{"from the window's showing until the click", probed.shown, probed.clicked},
                  {"from the click until regsvr32 was held", probed.clicked, probed.held},
                  {"while regsvr32 was held", probed.held, probed.released},
                  {"while the files were listed", probed.released, probed.deletionSeen},
                  {"while the files went", probed.deletionSeen, probed.ended},
                  {"from the click to the end", probed.clicked, probed.ended}};
    for (const auto& phase : phases) {
        auto summary = [&](const std::vector<WindowCall>& calls) {
            return Summary(SentBetween(calls, phase.start, phase.end), probed.clicked);
        };
        printf("  %s (%.1f s):\n"
               "    WM_NULL:       %s\n                   plain: %s\n"
               "    progress read: %s\n                   plain: %s\n",
               phase.name, (phase.end - phase.start) / 1000.0, summary(probed.probes).c_str(),
               summary(plainProbe.Between(probed.shown, probed.ended)).c_str(), summary(probed.readings).c_str(),
               summary(plainReader.Between(probed.shown, probed.ended)).c_str());
    }
    return 0;
}
