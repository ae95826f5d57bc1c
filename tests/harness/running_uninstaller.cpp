/*
 * Starts the uninstaller, finds its controls by their position and size, works it with real mouse
 * and key input, and follows it to its end. AwaitWindow() stores the window and its screen
 * rectangle once; lookups need the window, and clicks are worked out from the rectangle.
 * RunUnattended() instead gives no input while it watches for windows, and answers message boxes
 * only after that watch. UninstallerWithoutShell32 prepares a copy and a registry setting for a
 * run that must fail early.
 */
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/polling.h"
#include "tests/harness/test_files.h"

namespace {

// Compared with client coordinates in PlaceInWindow, but added to the window's outer corner in
// Click(): the two agree as long as the window has no frame or title bar.
struct Place {
    int left, top, width, height;  // width 0: any, for the growing fill
};

Place PlaceOf(UninstallerControl control) {
    switch (control) {
    case UninstallerControl::kQuestion:
        return {120, 151, 304, 32};
    case UninstallerControl::kProgressText:
        return {80, 176, 400, 16};
    // The fill and its background share their top left corner; only the heights, 5 and 6, tell
    // them apart while the fill's width is left open.
    case UninstallerControl::kProgressFill:
        return {80, 197, 0, 5};
    case UninstallerControl::kProgressBackground:
        return {80, 197, 401, 6};
    case UninstallerControl::kCancel:
        return {323, 281, 80, 28};
    case UninstallerControl::kConfirm:
        return {431, 281, 80, 28};
    case UninstallerControl::kClose:
        return {525, 1, 30, 22};
    }
    return {};
}

struct ControlSearch {
    HWND window;
    Place place;
    HWND found;
};

RECT PlaceInWindow(HWND window, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // A null source window stands for the screen. The rectangle is passed as two points, so both
    // corners are converted in one call.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL CALLBACK MatchControl(HWND control, LPARAM context) {
    auto search = reinterpret_cast<ControlSearch*>(context);
    RECT rect = PlaceInWindow(search->window, control);
    const Place& place = search->place;
    if (rect.left == place.left && rect.top == place.top && rect.bottom - rect.top == place.height &&
        (place.width == 0 || rect.right - rect.left == place.width)) {
        search->found = control;
        // Ends the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

RunningUninstaller::RunningUninstaller(const std::string& program, const std::vector<std::string>& environment,
                                       const std::string& arguments) {
    // The pointer rests away from where the window will be.
    MoveMouse(5, 5);
    child = StartDetachedChild(Quoted(program) + (arguments.empty() ? "" : " " + arguments),
                               program.substr(0, program.rfind('\\')), environment);
    AwaitWindow();
}

RunningUninstaller::RunningUninstaller(const std::wstring& program, const std::vector<std::string>& environment) {
    MoveMouse(5, 5);
    child = StartWideChild(L"\"" + program + L"\"", "", environment);
    AwaitWindow();
}

// If the process did not start, or no window came within 10 seconds, window stays null and Shown()
// is false. The rectangle is not read again, so a window that moves later would be clicked in its
// old place.
void RunningUninstaller::AwaitWindow() {
    if (!child.process)
        return;
    window = FindProcessWindow(child.id, "WTWindow", nullptr, 10000);
    if (!window)
        return;
    GetWindowRect(window, &rect);
    WaitForInputIdle(child.process, 5000);
}

RunningUninstaller::~RunningUninstaller() {
    WaitChild(child, 0);
    CloseChild(child);
}

bool RunningUninstaller::Running() const {
    return child.process && WaitForSingleObject(child.process, 0) == WAIT_TIMEOUT;
}

HWND RunningUninstaller::Control(UninstallerControl control) const {
    ControlSearch search = {window, PlaceOf(control), nullptr};
    // With a null parent, EnumChildWindows would go through the top-level windows of the desktop
    // instead.
    if (window)
        EnumChildWindows(window, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool RunningUninstaller::ControlVisible(UninstallerControl control) const {
    HWND handle = Control(control);
    return handle && IsWindowVisible(handle);
}

// Read from the system's copy of the text, without a message to the program.
std::string RunningUninstaller::ControlText(UninstallerControl control) const {
    // A missing control reads as empty text, and text beyond 1023 bytes is cut off.
    char text[1024] = {};
    HWND handle = Control(control);
    if (handle)
        GetWindowTextA(handle, text, sizeof text);
    return text;
}

RECT RunningUninstaller::ControlRect(UninstallerControl control) const {
    HWND handle = Control(control);
    return handle ? PlaceInWindow(window, handle) : RECT{};
}

// Aims by the table without looking for the control, so the click lands on whatever is there. For
// kConfirm that is 431 + 40 = 471 and 281 + 14 = 295 from the window's corner.
void RunningUninstaller::Click(UninstallerControl control) {
    Place place = PlaceOf(control);
    MoveMouse(rect.left + place.left + place.width / 2, rect.top + place.top + place.height / 2);
    PressLeftButton();
    ReleaseLeftButton();
}

std::string RunningUninstaller::ConfirmAndAwaitQuestionText(const std::string& text, const std::string& screenshot) {
    RECT question = ControlRect(UninstallerControl::kQuestion);
    OffsetRect(&question, rect.left, rect.top);
    // Taken before the click, as the later pixels are compared with it.
    ScreenImage asked = CaptureScreen(question);
    Click(UninstallerControl::kConfirm);
    bool shown = WaitUntil([&] { return ControlText(UninstallerControl::kQuestion) == text; }, 10000);
    // The label's text can change before the screen does, so the painting has a wait of its own.
    bool painted = WaitUntil(
        [&] {
            ScreenImage now = CaptureScreen(question);
            int white = 0;
            for (COLORREF c : now.pixels)
                white += c == RGB(255, 255, 255);
            // White pixels alone could be those of the old question, and a change alone could be a
            // half-drawn label; both conditions together show the new text.
            return now.pixels != asked.pixels && white >= 20;
        },
        5000);
    SaveScreenshot(screenshot, CaptureScreen(rect));
    if (!shown)
        return ControlText(UninstallerControl::kQuestion);
    // The prefix makes a caller's comparison with text fail although the label holds the right
    // words.
    return painted ? text : "(not painted) " + text;
}

void RunningUninstaller::PressEsc() {
    PressKeys({VK_ESCAPE});
}

DWORD RunningUninstaller::WaitForExit(DWORD timeoutMs) {
    return WaitChildAnsweringBoxes(child, timeoutMs, &boxes);
}

bool HasVisibleWindow(DWORD processId) {
    return FindProcessWindow(processId, "", nullptr, 0) != nullptr;
}

// If the process does not start, the defaults come back: id 0, kStillRunning and no window seen.
UnattendedRun RunUnattended(const std::wstring& commandLine, const std::string& directory,
                            const std::vector<std::string>& environment, DWORD timeoutMs) {
    UnattendedRun run;
    Child child = StartWideChild(commandLine, directory, environment, true);
    if (!child.process)
        return run;
    run.id = child.id;
    WaitUntil(
        [&] {
            // Once true it stays true, so a window that closes before the end still counts.
            run.windowSeen = run.windowSeen || HasVisibleWindow(child.id);
            return WaitForSingleObject(child.process, 0) != WAIT_TIMEOUT;
        },
        timeoutMs);
    std::vector<SeenMessageBox> boxes;
    // A message box is not answered during the watch, so it can hold the program for all of
    // timeoutMs; here it is answered and counted as a window. The whole call may thus last about a
    // second longer than timeoutMs.
    run.exitCode = WaitChildAnsweringBoxes(child, 1000, &boxes);
    run.windowSeen = run.windowSeen || !boxes.empty();
    CloseChild(child);
    return run;
}

UnattendedRun RunUnattended(const std::string& commandLine, const std::string& directory,
                            const std::vector<std::string>& environment, DWORD timeoutMs) {
    std::wstring wide(commandLine.size(), L'\0');
    // One wide character for each byte is room enough; double-byte characters need fewer, and the
    // resize drops the rest.
    wide.resize(MultiByteToWideChar(CP_ACP, 0, commandLine.data(), static_cast<int>(commandLine.size()), &wide[0],
                                    static_cast<int>(wide.size())));
    return RunUnattended(wide, directory, environment, timeoutMs);
}

UninstallerWithoutShell32::UninstallerWithoutShell32(const std::string& uninstaller) {
    // The process id keeps test programs that run at the same time from sharing a copy or its
    // settings.
    std::string name = "uninstaller-without-shell32-" + std::to_string(GetCurrentProcessId()) + ".exe";
    path = uninstaller.substr(0, uninstaller.rfind('\\') + 1) + name;
    settings = "Software\\Wine\\AppDefaults\\" + name;
    HKEY overrides;
    // The key is created only after the copy succeeds, and TRUE refuses to overwrite an existing
    // file. On either failure made stays false.
    if (!CopyFileA(uninstaller.c_str(), path.c_str(), TRUE) ||
        RegCreateKeyExA(HKEY_CURRENT_USER, (settings + "\\DllOverrides").c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &overrides, nullptr) != ERROR_SUCCESS)
        return;
    made = RegSetValueExA(overrides, "shell32", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1) == ERROR_SUCCESS;
    RegCloseKey(overrides);
}

UninstallerWithoutShell32::~UninstallerWithoutShell32() {
    // settings is the parent of DllOverrides, so the whole per-program key goes, not just the one
    // value.
    RegDeleteTreeA(HKEY_CURRENT_USER, settings.c_str());
    DeleteFileA(path.c_str());
}
