#include "uninstaller/work_report.h"

namespace {

struct Report {
    CRITICAL_SECTION lock;
    WindowNotifier window;
    bool active;  // a window reads the reports
    bool told;    // the window was told and has not read yet
    WorkState state;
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

void ReportFile(int32_t file, int32_t count, const wchar_t* below) {
    if (!Shared.active)
        return;
    EnterCriticalSection(&Shared.lock);
    Shared.state.file = file;
    Shared.state.count = count;
    CutPath(&Shared.state.name, 0);
    AppendToPath(&Shared.state.name, below, lstrlenW(below));
    Shared.state.nameChanged = true;
    Tell();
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
