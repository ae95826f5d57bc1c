#include "tests/harness/message_probe.h"
#include "tests/harness/accessible_reading.h"
#include "tests/harness/polling.h"
#include "tests/harness/running_uninstaller.h"

#include <objbase.h>

#include <algorithm>

WindowCaller::WindowCaller(HWND target, CallKind kind)
    : target(target), kind(kind), stop(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

WindowCaller::~WindowCaller() {
    Stop();
    CloseHandle(stop);
}

void WindowCaller::Stop() {
    SetEvent(stop);
    if (thread) {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        thread = nullptr;
    }
}

WindowCall WindowCaller::Call() const {
    WindowCall call;
    call.sentAt = GetTickCount();
    if (kind == CallKind::kNullMessage) {
        DWORD_PTR result = 0;
        call.answered = SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    } else {
        Reading reading = ReadAccessible(target);
        call.answered = reading.role != 0;
        call.percent = PercentOf(reading.value);
    }
    call.took = GetTickCount() - call.sentAt;
    // A call that met the window's end was not left unanswered.
    call.gone = !IsWindow(target);
    call.answered = call.answered || call.gone;
    return call;
}

DWORD WINAPI WindowCaller::Run(void* context) {
    auto caller = static_cast<WindowCaller*>(context);
    // A screen reader's calls go out of an apartment of its own.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    do {
        caller->calls[caller->count] = caller->Call();
        caller->count++;
    } while (caller->count < kMost && IsWindow(caller->target) &&
             WaitForSingleObject(caller->stop, 100) == WAIT_TIMEOUT);
    CoUninitialize();
    return 0;
}

std::vector<WindowCall> WindowCaller::Between(DWORD start, DWORD end) const {
    return SentBetween(std::vector<WindowCall>(calls.get(), calls.get() + count.load()), start, end);
}

std::vector<WindowCall> SentBetween(const std::vector<WindowCall>& calls, DWORD start, DWORD end) {
    std::vector<WindowCall> between;
    for (const WindowCall& call : calls) {
        if (call.sentAt - start < end - start)
            between.push_back(call);
    }
    return between;
}

size_t Unanswered(const std::vector<WindowCall>& calls) {
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [](const WindowCall& call) { return !call.answered; }));
}

ProbedUninstall RunProbedUninstall(const ProductInstallation& installation) {
    ProbedUninstall probed;
    UnregisterGate gate;
    std::vector<std::string> environment = installation.Environment();
    environment.push_back(gate.Variable());
    RunningUninstaller uninstaller(installation.Uninstaller(), environment);
    HWND window = FindProcessWindow(uninstaller.Id(), "WTWindow", nullptr, 0);
    if (!uninstaller.Shown() || !window) {
        probed.problem = "the uninstaller showed no window";
        return probed;
    }
    probed.shown = GetTickCount();
    WindowCaller probe(window, CallKind::kNullMessage);
    WindowCaller reader(uninstaller.Control(UninstallerControl::kProgressFill), CallKind::kReading);
    // A screen reader has met the window before the user clicks in it: its
    // first calls, which set up what the later ones use, come first.
    WaitUntil([&] { return reader.Between(probed.shown, GetTickCount()).size() >= 3; }, 10000);
    probed.clicked = GetTickCount();
    uninstaller.Click(UninstallerControl::kConfirm);
    bool reached = WaitUntil([&] { return installation.UnregisterRecords().size() >= 2; }, 10000);
    probed.held = GetTickCount();
    bool tenSent = WaitUntil([&] { return probe.Between(probed.held, GetTickCount()).size() >= 10; }, 30000);
    gate.Open();
    probed.released = GetTickCount();
    // The deletion loop names its files in the label; the walk does not.
    bool deleting = WaitUntil(
        [&] { return !uninstaller.ControlText(UninstallerControl::kProgressText).empty() || !uninstaller.Running(); },
        600000);
    probed.deletionSeen = GetTickCount();
    probed.exitCode = uninstaller.WaitForExit(1200000);
    probed.ended = GetTickCount();
    probe.Stop();
    reader.Stop();
    if (!reached)
        probed.problem = "the first DLL was never unregistered";
    else if (!tenSent || !deleting)
        probed.problem = "the probe or the deletion was never seen";
    probed.probes = probe.Between(probed.shown, probed.ended);
    probed.readings = reader.Between(probed.shown, probed.ended);
    return probed;
}
