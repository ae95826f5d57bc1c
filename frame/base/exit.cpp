// The three endings of a program share one tidy-up.
#include "frame/base/exit.h"
#include "frame/base/base_state.h"

void SetCleanupRoutine(void (*routine)()) {
    Base.cleanupRoutine = routine;
}

void SetTidyUpStep(TidyUpStage stage, void (*step)()) {
    Base.tidyUpSteps[stage] = step;
}

int32_t ProgramExitCode() {
    return Base.exitCode;
}

void RunExitTidyUp() {
    if (Base.tidyUpSteps[kTidyUpFirst])
        Base.tidyUpSteps[kTidyUpFirst]();

    // Unregistered before it runs, so that it runs at most once even when it
    // ends the program itself.
    void (*cleanup)() = Base.cleanupRoutine;
    Base.cleanupRoutine = nullptr;
    if (cleanup)
        cleanup();

    if (Base.tidyUpSteps[kTidyUpLast])
        Base.tidyUpSteps[kTidyUpLast]();
}

void ExitProgram(int32_t code) {
    Base.exitCode = code;
    RunExitTidyUp();
    ExitProcess(static_cast<UINT>(code));
}
