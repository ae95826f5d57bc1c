// The opener from its start to its exit, with one argument (a program that
// ends at once), beside a bare program that hands the same argument to
// ShellExecuteA and ends, and beside one that also initialises OLE and makes
// a hidden window first, as the opener's frame does. Prints rows of the
// benchmark table (tools/benchmark.sh).
#include "tests/benchmarks/figures.h"
#include "tests/harness/child_process.h"
#include "tests/harness/test_files.h"

namespace {

const int kRuns = 15;

double TimeToExit(const std::string& commandLine) {
    LARGE_INTEGER start = Now();
    Child child = StartChild(commandLine);
    DWORD code = WaitChild(child, 20000);
    double elapsed = Milliseconds(start, Now());
    CloseChild(child);
    if (code != 0)
        Progress("  %s ended with %lu", commandLine.c_str(), code);
    return elapsed;
}

}  // namespace

int main() {
    // The argument: the recorder, which ends at once when no record file is
    // named, in a folder whose path needs no quotes.
    std::string folder = MakeTempDirectory("opener-benchmark");
    std::string argument = folder + "\\recorder.exe";
    CopyFileA((TestProgramDirectory() + "\\recorder.exe").c_str(), argument.c_str(), FALSE);
    SetEnvironmentVariableA("RECORD_FILE", nullptr);
    std::string programs = TestProgramDirectory() + "\\";

    std::vector<double> opener, bare, bareWithOle;
    for (int run = 1; run <= kRuns; run++) {
        opener.push_back(TimeToExit(Quoted(programs + "opener.exe") + " " + argument));
        bare.push_back(TimeToExit(Quoted(programs + "bare_open.exe") + " " + argument));
        bareWithOle.push_back(TimeToExit(Quoted(programs + "bare_open_ole.exe") + " " + argument));
        Progress("opener run %d: opener %.0f ms, bare %.0f ms, bare with OLE and a window %.0f ms", run,
                 opener.back(), bare.back(), bareWithOle.back());
    }
    RemoveTree(folder);
    Spread ours = SpreadOf(opener);
    PrintRow("3. The opener with one argument, start to exit", Duration(ours),
             Duration(SpreadOf(bare)) + " (ShellExecuteA alone)", Ratio(ours, SpreadOf(bare)), "");
    PrintRow("", "", Duration(SpreadOf(bareWithOle)) + " (OLE, a hidden window, ShellExecuteA)",
             Ratio(ours, SpreadOf(bareWithOle)), "1.1 x");
    return 0;
}
