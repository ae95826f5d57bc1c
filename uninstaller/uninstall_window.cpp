#include "uninstaller/uninstall_window.h"
#include "uninstaller/file_deletion.h"
#include "uninstaller/globals.h"
#include "uninstaller/localize.h"
#include "uninstaller/screen_refresh.h"
#include "uninstaller/uninstall.h"
#include "uninstaller/uninstall_log.h"
#include "uninstaller/window_handlers.h"
#include "uninstaller/window_units.h"
#include "uninstaller/work_report.h"

namespace {

HANDLE Worker;          // the work's thread, once it has begun
bool ProgressShown;     // the window is in its progress mode
RefreshClock LabelClock;
WorkState Shown;        // what the window last read of the work

void Show(uint32_t unit, bool visible) {
    WriteProperty(kUninstallerWindow, unit, kPropertyVisible, visible ? 1 : 0);
}

void ShowRefusal(int32_t refusal) {
    Show(kQuestionLabel, true);
    WriteShownText(kQuestionLabel, refusal == kUninstallSharedFolder ? kSharedFolderText : kDirectoryErrorText);
}

DWORD WINAPI Work(void*) {
    return static_cast<DWORD>(RunCheckedUninstall());
}

// Nothing was changed: the window stays and says why, and the confirm
// button may check again.
void EndRefusal() {
    WaitForSingleObject(Worker, INFINITE);
    CloseHandle(Worker);
    Worker = nullptr;
    ShowRefusal(Shown.outcome.exitCode);
}

void ShowProgressMode() {
    ProgressShown = true;
    Show(kCancelButton, false);
    Show(kProgressText, true);
    Show(kProgressFill, true);
}

// The label shows the name as the code page can. Small files go faster
// than a screen shows their names, and drawing a name costs more than
// deleting its file: a name is drawn once the last one drawn has been up
// for a refresh, and the first and last files' always. The fill, which
// changes a hundred times at most, follows every report.
void ShowFile(const WorkState& state) {
    if (state.nameChanged && (RefreshDue(&LabelClock) || state.file == state.count)) {
        Text shown = AnsiText(state.name.text);
        WriteProperty(kUninstallerWindow, kProgressText, kTextProperty, shown);
        FreeBlock(shown);
    }
    SetProgress(FileProgress(state.file, state.count));
}

// In the user's language: what stays, the folder that stays, and the log
// that names each thing.
void TellWhatIsLeft(const WorkOutcome& outcome) {
    if (!outcome.folderLeft && !outcome.dllUnfinished)
        return;
    WidePath text = {}, caption = {};
    if (outcome.folderLeft) {
        AppendShownText(kFolderLeftText, &text);
        AppendToPath(&text, L"\r\n\r\n", 4);
        AppendToPath(&text, InstallDir.path.text, InstallDir.path.length);
    }
    if (outcome.dllUnfinished) {
        if (text.length > 0)
            AppendToPath(&text, L"\r\n\r\n", 4);
        AppendShownText(kDllUnfinishedText, &text);
    }
    WidePath log = {};
    if (AppendLogPath(&log)) {
        AppendToPath(&text, L"\r\n\r\n", 4);
        AppendShownText(kLogNamedText, &text);
        AppendToPath(&text, L"\r\n", 2);
        AppendToPath(&text, log.text, log.length);
    }
    AppendShownText(kTitleText, &caption);
    // Task-modal: the window, if it is still there, takes nothing until the
    // user has read it.
    MessageBoxW(nullptr, text.text, caption.text, MB_OK | MB_ICONWARNING | MB_TASKMODAL | MB_SETFOREGROUND);
    ReleasePath(&log);
    ReleasePath(&caption);
    ReleasePath(&text);
}

}  // namespace

void SetProgress(int32_t percent) {
    WriteProperty(kUninstallerWindow, kProgressFill, kPropertyWidth, ToInt(percent * 4.0));
    WriteProgressValue(kUninstallerWindow, kProgressFill, percent);
}

bool UninstallBegun() {
    return Worker != nullptr;
}

void RunUninstall() {
    if (Worker)
        return;
    Show(kQuestionLabel, false);
    Show(kProgressBackground, true);
    LabelClock = StartRefreshClock();
    StartWorkReport(NotifierOf(kUninstallerWindow));
    Worker = CreateThread(nullptr, 0, Work, nullptr, 0, nullptr);
    if (!Worker)
        FatalError("无法启动卸载线程", static_cast<int32_t>(GetLastError()));
}

void ShowUninstallProgress() {
    // A notice may still come while the end is told (another program can
    // post one): the end is told once.
    static bool ending;
    if (ending)
        return;
    ReadWorkReport(&Shown);
    if (Shown.stage == kWorkRefused) {
        if (Worker)
            EndRefusal();
        return;
    }
    if (Shown.stage >= kWorkUnderway && !ProgressShown)
        ShowProgressMode();
    if (Shown.count > 0)
        ShowFile(Shown);
    if (Shown.stage == kWorkEnded) {
        ending = true;
        ExitProgram(AwaitUninstallWork());
    }
}

int32_t AwaitUninstallWork() {
    if (!Worker)
        return 0;
    WaitForSingleObject(Worker, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(Worker, &code);
    ReadWorkReport(&Shown);
    TellWhatIsLeft(Shown.outcome);
    ReleasePath(&Shown.name);
    return static_cast<int32_t>(code);
}
