// The uninstaller started as a user starts it, by the full path of its copy
// in an installation, and its window on the display as seen from outside:
// its controls are read without asking the program, so that reading them
// changes nothing of what the program does.
#pragma once

#include "tests/harness/child_process.h"
#include "tests/harness/screen.h"

#include <string>
#include <vector>

// The window's controls (uninstaller/forms/uninstaller.form).
enum class UninstallerControl { kQuestion, kProgressText, kProgressFill, kProgressBackground, kCancel, kConfirm, kClose };

class RunningUninstaller {
public:
    // Starts program from its own folder with the environment overrides and
    // the arguments after its path, and waits for its window to be shown and
    // ready for input.
    RunningUninstaller(const std::string& program, const std::vector<std::string>& environment,
                       const std::string& arguments = "");
    // The same for a program whose path the ANSI code page may not hold.
    RunningUninstaller(const std::wstring& program, const std::vector<std::string>& environment);
    // Stops the program if it still runs.
    ~RunningUninstaller();
    RunningUninstaller(const RunningUninstaller&) = delete;
    RunningUninstaller& operator=(const RunningUninstaller&) = delete;

    bool Shown() const { return window != nullptr; }
    HWND Window() const { return window; }
    DWORD Id() const { return child.id; }
    HANDLE Process() const { return child.process; }
    bool Running() const;
    bool WindowExists() const { return IsWindow(window) != FALSE; }
    RECT WindowRect() const { return rect; }

    HWND Control(UninstallerControl control) const;
    bool ControlVisible(UninstallerControl control) const;
    std::string ControlText(UninstallerControl control) const;
    // The control's place in the window.
    RECT ControlRect(UninstallerControl control) const;

    // Real input: a click at the middle of the control, the Esc key.
    void Click(UninstallerControl control);
    // Clicks the confirm button and waits until the question's label holds
    // text and shows white text other than the question's; saves a
    // screenshot of the window then as screenshot. Returns the label's
    // text.
    std::string ConfirmAndAwaitQuestionText(const std::string& text, const std::string& screenshot);
    void PressEsc();

    // Waits for the program to end, reading and answering every message box
    // it shows meanwhile, and returns its exit code (kStillRunning if it
    // did not end; it is then stopped).
    DWORD WaitForExit(DWORD timeoutMs);
    std::vector<SeenMessageBox> boxes;

private:
    void AwaitWindow();
    Child child;
    HWND window = nullptr;
    RECT rect = {};
};

// Whether the process has a visible top-level window, of any class.
bool HasVisibleWindow(DWORD processId);

// The uninstaller run unattended as deployment tools run it: started with
// commandLine (detached, in directory) and watched to its end, or for at
// most timeoutMs.
struct UnattendedRun {
    DWORD exitCode = kStillRunning;  // kStillRunning: it did not end, and was stopped
    bool windowSeen = false;         // any window of it was ever visible, a message box too
    DWORD id = 0;
};
UnattendedRun RunUnattended(const std::wstring& commandLine, const std::string& directory,
                            const std::vector<std::string>& environment, DWORD timeoutMs = 60000);
// The same for a command line in the ANSI code page.
UnattendedRun RunUnattended(const std::string& commandLine, const std::string& directory,
                            const std::vector<std::string>& environment, DWORD timeoutMs = 60000);

// A copy of the uninstaller beside it, under a name of its own for which
// Wine is told (its per-program settings) never to load shell32: the
// uninstaller then finds no library that holds its first shell function, a
// fatal error before it changes anything. The copy and the setting go with
// it.
class UninstallerWithoutShell32 {
public:
    explicit UninstallerWithoutShell32(const std::string& uninstaller);
    ~UninstallerWithoutShell32();
    UninstallerWithoutShell32(const UninstallerWithoutShell32&) = delete;
    UninstallerWithoutShell32& operator=(const UninstallerWithoutShell32&) = delete;

    bool Made() const { return made; }
    const std::string& Path() const { return path; }

private:
    std::string path, settings;
    bool made = false;
};
