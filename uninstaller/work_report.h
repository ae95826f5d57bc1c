// What the uninstall's work tells the window from the work's own thread:
// kept here under a lock, and the window told (NotifyWindow) to read it on
// its own thread. Without a window (unattended) nothing is kept.
#pragma once

#include "frame/core/wide_path.h"
#include "frame/ui/window.h"

enum WorkStage {
    kWorkChecking,  // the checks, then the product's processes stopped
    kWorkRefused,   // the checks refused the folder, and nothing was changed: outcome's code says why
    kWorkUnderway,  // the DLLs, the registry, the files: the window shows the progress
    kWorkEnded,     // everything is done; outcome says how it went
};

// How the work ended.
struct WorkOutcome {
    int32_t exitCode;    // the program's exit code (uninstall.h)
    bool folderLeft;     // something kept the install directory
    bool dllUnfinished;  // a DLL's unregistration was stopped at its limit
};

struct WorkState {
    WorkStage stage;
    int32_t file;         // the files gone so far (each tried), of count
    int32_t count;
    WidePath name;        // the last of them, by its path below the install directory
    bool nameChanged;     // since the window last read it
    WorkOutcome outcome;  // once ended
};

// On the window's thread, before the work begins (again after a refusal):
// reports go to window, from the first stage on.
void StartWorkReport(WindowNotifier window);

void ReportStage(WorkStage stage);
// The end, or with kWorkRefused the refusal.
void ReportEnd(WorkStage stage, const WorkOutcome& outcome);
// The file-th of count files is done with; below is its path below the
// install directory.
void ReportFile(int32_t file, int32_t count, const wchar_t* below);

// What the work has reported, copied into state (the window's thread; its
// name is state's own, which it releases with ReleasePath).
void ReadWorkReport(WorkState* state);
