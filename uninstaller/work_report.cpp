#include "uninstaller/work_report.h"
#include "uninstaller/file_deletion.h"
#include "uninstaller/screen_refresh.h"

namespace {

struct Report {
    CRITICAL_SECTION lock;
    WindowNotifier window;
    bool active;  // a window reads the reports
    bool told;    // the window was told and has not read yet
    WorkState state;
    int32_t toldStep;    // the fill's step when the window was last told of a file
    RefreshClock clock;  // when it is next told of a file that moves no step
};

Report Shared;

// Under the lock: the window is told once for everything reported until it
// reads, so its queue holds one notice at most.
void Tell() {
    if (!Shared.told) {
        Shared.told = true;
        NotifyWindow(Shared.window);
    }
}

}  // namespace

void StartWorkReport(WindowNotifier window) {
    if (!Shared.active)
        InitializeCriticalSection(&Shared.lock);
    Shared.window = window;
    Shared.active = true;
    Shared.told = false;
    Shared.state.stage = kWorkChecking;
    Shared.toldStep = -1;
    Shared.clock = StartRefreshClock();
}

void ReportStage(WorkStage stage) {
    if (!Shared.active)
        return;
    EnterCriticalSection(&Shared.lock);
    Shared.state.stage = stage;
    Tell();
    LeaveCriticalSection(&Shared.lock);
}

void ReportEnd(WorkStage stage, const WorkOutcome& outcome) {
    if (!Shared.active)
        return;
    EnterCriticalSection(&Shared.lock);
    Shared.state.stage = stage;
    Shared.state.outcome = outcome;
    Tell();
    LeaveCriticalSection(&Shared.lock);
}

// The window shows the fill's steps and a name at most once a screen
// refresh. Told of every small file, its thread would wake for each and take
// turns with the work at the system, doubling what a file costs: it is told
// when the fill moves a step, of the last file, and otherwise once a refresh
// has passed.
void ReportFile(int32_t file, int32_t count, const wchar_t* below) {
    if (!Shared.active)
        return;
    int32_t step = FileProgress(file, count);
    EnterCriticalSection(&Shared.lock);
    Shared.state.file = file;
    Shared.state.count = count;
    CutPath(&Shared.state.name, 0);
    AppendToPath(&Shared.state.name, below, lstrlenW(below));
    Shared.state.nameChanged = true;
    if (step != Shared.toldStep || file == count || RefreshDue(&Shared.clock)) {
        Shared.toldStep = step;
        Tell();
    }
    LeaveCriticalSection(&Shared.lock);
}

void ReadWorkReport(WorkState* state) {
    if (!Shared.active)
        return;
    EnterCriticalSection(&Shared.lock);
    CutPath(&state->name, 0);
    if (Shared.state.name.length > 0)
        AppendToPath(&state->name, Shared.state.name.text, Shared.state.name.length);
    state->stage = Shared.state.stage;
    state->file = Shared.state.file;
    state->count = Shared.state.count;
    state->nameChanged = Shared.state.nameChanged;
    state->outcome = Shared.state.outcome;
    Shared.state.nameChanged = false;
    Shared.told = false;
    LeaveCriticalSection(&Shared.lock);
}
