#include "tests/harness/process_parameters.h"

#include <winternl.h>

#include <stddef.h>

#include <vector>

namespace {

// The process parameters as far as the window flags. <winternl.h> documents
// ImagePathName and CommandLine only; the fields around them are laid out
// here and checked against those two.
struct ProcessParameters {
    ULONG MaximumLength;
    ULONG Length;
    ULONG Flags;
    ULONG DebugFlags;
    HANDLE ConsoleHandle;
    ULONG ConsoleFlags;
    HANDLE StandardInput;
    HANDLE StandardOutput;
    HANDLE StandardError;
    UNICODE_STRING CurrentDirectoryPath;
    HANDLE CurrentDirectoryHandle;
    UNICODE_STRING DllPath;
    UNICODE_STRING ImagePathName;
    UNICODE_STRING CommandLine;
    PVOID Environment;
    ULONG StartingX;
    ULONG StartingY;
    ULONG CountX;
    ULONG CountY;
    ULONG CountCharsX;
    ULONG CountCharsY;
    ULONG FillAttribute;
    ULONG WindowFlags;
    ULONG ShowWindowFlags;
};

static_assert(offsetof(ProcessParameters, ImagePathName) == offsetof(RTL_USER_PROCESS_PARAMETERS, ImagePathName),
              "the documented image path lies where the layout puts it");
static_assert(offsetof(ProcessParameters, CommandLine) == offsetof(RTL_USER_PROCESS_PARAMETERS, CommandLine),
              "the documented command line lies where the layout puts it");
static_assert(offsetof(ProcessParameters, CurrentDirectoryPath) == 4 * sizeof(ULONG) + 5 * sizeof(HANDLE),
              "the current directory follows the console fields and standard handles");
static_assert(offsetof(ProcessParameters, WindowFlags) ==
                  offsetof(ProcessParameters, CommandLine) + sizeof(UNICODE_STRING) + sizeof(PVOID) +
                      7 * sizeof(ULONG),
              "the window flags follow the environment and seven placement fields");
#ifdef _WIN64
static_assert(offsetof(ProcessParameters, CurrentDirectoryPath) == 0x38 &&
                  offsetof(ProcessParameters, WindowFlags) == 0xA4 &&
                  offsetof(ProcessParameters, ShowWindowFlags) == 0xA8,
              "the 64-bit layout");
#endif

// Set once the system has turned the block's offsets into addresses.
const ULONG kParametersNormalized = 1;

bool ReadMemory(HANDLE process, const void* address, void* buffer, size_t size) {
    SIZE_T read = 0;
    return ReadProcessMemory(process, address, buffer, size, &read) && read == size;
}

bool ReadString(HANDLE process, const ProcessParameters& parameters, const void* base,
                const UNICODE_STRING& string, std::string* text) {
    if (string.Length == 0) {
        text->clear();
        return true;
    }
    const char* address = reinterpret_cast<const char*>(string.Buffer);
    if (!(parameters.Flags & kParametersNormalized))
        address = static_cast<const char*>(base) + reinterpret_cast<size_t>(string.Buffer);
    std::vector<wchar_t> wide(string.Length / sizeof(wchar_t));
    if (!ReadMemory(process, address, wide.data(), string.Length))
        return false;
    int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                   nullptr);
    text->assign(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &(*text)[0], size, nullptr,
                        nullptr);
    return true;
}

bool ReadParameters(HANDLE process, PEB* peb, ProcessParameters* parameters) {
    PROCESS_BASIC_INFORMATION basic = {};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
        !basic.PebBaseAddress)
        return false;
    return ReadMemory(process, basic.PebBaseAddress, peb, sizeof *peb) && peb->ProcessParameters &&
           ReadMemory(process, peb->ProcessParameters, parameters, sizeof *parameters) &&
           parameters->CommandLine.Length != 0;
}

// The environment block, read a character at a time up to its double zero.
bool ReadEnvironment(HANDLE process, const ProcessParameters& parameters, std::wstring* block) {
    const wchar_t* address = static_cast<const wchar_t*>(parameters.Environment);
    if (!address || !(parameters.Flags & kParametersNormalized))
        return false;
    block->clear();
    for (size_t i = 0; i < 1 << 20; i++) {
        wchar_t c;
        if (!ReadMemory(process, address + i, &c, sizeof c))
            return false;
        if (c == 0 && !block->empty() && block->back() == 0)
            return true;
        block->push_back(c);
    }
    return false;
}

}  // namespace

bool ReadEnvironmentVariable(HANDLE process, const std::string& name, std::string* value) {
    PEB peb;
    ProcessParameters parameters;
    std::wstring block;
    if (!ReadParameters(process, &peb, &parameters) || !ReadEnvironment(process, parameters, &block))
        return false;
    std::wstring wideName(name.begin(), name.end());
    wideName += L'=';
    for (size_t start = 0; start < block.size(); start = block.find(L'\0', start) + 1) {
        if (CompareStringOrdinal(block.c_str() + start, static_cast<int>(wideName.size()), wideName.c_str(),
                                 static_cast<int>(wideName.size()), TRUE) != CSTR_EQUAL)
            continue;
        const wchar_t* wide = block.c_str() + start + wideName.size();
        int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        value->assign(size > 0 ? size - 1 : 0, '\0');
        WideCharToMultiByte(CP_ACP, 0, wide, -1, &(*value)[0], size, nullptr, nullptr);
        return true;
    }
    return false;
}

bool ReadStartedWith(HANDLE process, StartedWith* startedWith) {
    PEB peb;
    ProcessParameters parameters;
    if (!ReadParameters(process, &peb, &parameters))
        return false;
    startedWith->windowFlags = parameters.WindowFlags;
    startedWith->showWindow = parameters.ShowWindowFlags;
    return ReadString(process, parameters, peb.ProcessParameters, parameters.CommandLine,
                      &startedWith->commandLine) &&
           ReadString(process, parameters, peb.ProcessParameters, parameters.CurrentDirectoryPath,
                      &startedWith->currentDirectory);
}
