// How a running process was started, read from its own memory: the command
// line, current directory and window flags that the system keeps in the
// process parameters of its PEB.
#pragma once

#include <windows.h>

#include <string>

struct StartedWith {
    std::string commandLine;       // in the ANSI code page, as CreateProcessA took it
    std::string currentDirectory;  // as the system keeps it: with a final backslash
    DWORD windowFlags = 0;         // STARTUPINFO dwFlags
    DWORD showWindow = 0;          // STARTUPINFO wShowWindow
};

// process needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ access. False
// if the parameters cannot be read, as while a new process is still setting
// them up.
bool ReadStartedWith(HANDLE process, StartedWith* startedWith);

// The value of the variable name (matched in any letter case) in the
// process's environment, in the ANSI code page; false if the environment
// cannot be read or does not hold it. Same access as above.
bool ReadEnvironmentVariable(HANDLE process, const std::string& name, std::string* value);
