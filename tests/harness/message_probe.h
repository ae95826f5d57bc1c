// What a watchdog and a screen reader do to a window while it works: a
// WM_NULL sent with a time-out, and the progress read through its
// accessible object, each from a thread of this process every 100 ms; and
// the uninstall of an installation in its window under both, through a slow
// regsvr32 and the deletion of its files.
#pragma once

#include "tests/harness/product_installation.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

struct WindowCall {
    DWORD sentAt = 0;       // GetTickCount()
    DWORD took = 0;         // ms until it came back
    bool answered = false;  // false: no answer in 5 s, or no reading, while the window was there
    bool gone = false;      // the window was gone when the call came back
    int percent = -1;       // what a reading read, as PercentOf reads it
};

enum class CallKind { kNullMessage, kReading };

class WindowCaller {
public:
    // Calls target until Stop or until target is gone.
    WindowCaller(HWND target, CallKind kind);
    ~WindowCaller();
    WindowCaller(const WindowCaller&) = delete;
    WindowCaller& operator=(const WindowCaller&) = delete;

    void Stop();
    // The calls made from start on, before end; read while the calls go on.
    std::vector<WindowCall> Between(DWORD start, DWORD end) const;

private:
    static DWORD WINAPI Run(void* context);
    WindowCall Call() const;
    static const size_t kMost = 16384;  // 27 minutes of calls
    HWND target;
    CallKind kind;
    HANDLE stop;
    HANDLE thread;
    // Each call is written before the count that shows it.
    std::unique_ptr<WindowCall[]> calls{new WindowCall[kMost]};
    std::atomic<size_t> count{0};
};

// The calls that were not answered.
size_t Unanswered(const std::vector<WindowCall>& calls);

// The calls among calls sent from start on, before end.
std::vector<WindowCall> SentBetween(const std::vector<WindowCall>& calls, DWORD start, DWORD end);

struct ProbedUninstall {
    std::string problem;  // why it could not be run as described; empty when it was
    DWORD exitCode = 0;
    std::vector<WindowCall> probes;    // the WM_NULLs from the window's showing to the end
    std::vector<WindowCall> readings;  // the progress read, from the window's showing to the end
    // The moments (GetTickCount()) of the window's showing, the click on
    // confirm, the first DLL's unregistration held and let go, the first
    // file named in the label, and the program's end.
    DWORD shown = 0, clicked = 0, held = 0, released = 0, deletionSeen = 0, ended = 0;
};

// Starts the installation's uninstaller, clicks confirm once the reader
// has read the progress three times, holds the first DLL's unregistration until the probe
// has sent ten messages (a second, as a slow DLL would), and follows the
// uninstall to its end.
ProbedUninstall RunProbedUninstall(const ProductInstallation& installation);
