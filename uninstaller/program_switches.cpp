#include "uninstaller/program_switches.h"
#include "frame/core/frame.h"
#include "frame/core/program_arguments.h"
#include "frame/core/wide_path.h"

static wchar_t* CopyWide(const wchar_t* text) {
    int32_t size = static_cast<int32_t>((lstrlenW(text) + 1) * sizeof(wchar_t));
    wchar_t* copy = static_cast<wchar_t*>(AllocateBlock(size));
    CopyMemory(copy, text, size);
    return copy;
}

ProgramSwitches ReadProgramSwitches(const wchar_t* commandLine) {
    ProgramSwitches switches = {};
    ProgramArguments arguments = ReadProgramArguments(commandLine);
    const wchar_t* argument = arguments.text;
    for (int32_t i = 0; i < arguments.count; i++, argument = ArgumentAfter(argument)) {
        if (BeginsWith(argument, L"/S") && !argument[2]) {
            switches.silent = true;
        } else if (!switches.log && BeginsWith(argument, L"/LOG") && (!argument[4] || argument[4] == L'=')) {
            switches.log = true;
            if (argument[4] && argument[5])
                switches.logPath = CopyWide(argument + 5);
        }
    }
    FreeBlock(arguments.text);
    return switches;
}

void FreeProgramSwitches(ProgramSwitches* switches) {
    FreeBlock(switches->logPath);
    switches->logPath = nullptr;
}
