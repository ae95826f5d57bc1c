// A stand-in for the product's COM servers: fixture installations carry it
// as npygplug.dll and ygctl.dll. Unregistering it appends the command line
// and the current directory of the process that loaded it, as the system
// holds them (UTF-16) written in UTF-8, one line each, to the file that
// UNREGISTER_RECORD names. When UNREGISTER_GATE names an
// event, it then waits up to 10 s for that event: meanwhile the uninstaller's
// work waits for regsvr32, so a test can act at a known moment of the
// uninstall. When UNREGISTER_HANG names its file (as
// npygplug.dll), it never returns, as a DLL that waits for what will not
// come.
#include <windows.h>

#include <string.h>

#include <string>

static std::string Variable(const char* name) {
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length && length < sizeof value ? value : "";
}

static std::string Utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], size, nullptr, nullptr);
    return utf8;
}

// One write, so that a reader never sees half a record.
static void Record(const std::string& path) {
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    std::string record = Utf8(GetCommandLineW()) + "\n" + Utf8(directory) + "\n";
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written;
    WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
}

static void PassGate(const std::string& name) {
    HANDLE gate = OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
    if (!gate)
        return;
    WaitForSingleObject(gate, 10000);
    CloseHandle(gate);
}

// This DLL's file name, as the installation names it.
static std::string OwnName() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnName), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, sizeof path);
    const char* name = strrchr(path, '\\');
    return name ? name + 1 : path;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllUnregisterServer() {
    std::string record = Variable("UNREGISTER_RECORD");
    if (!record.empty())
        Record(record);
    std::string gate = Variable("UNREGISTER_GATE");
    if (!gate.empty())
        PassGate(gate);
    std::string hang = Variable("UNREGISTER_HANG");
    if (!hang.empty() && lstrcmpiA(hang.c_str(), OwnName().c_str()) == 0)
        Sleep(INFINITE);
    return S_OK;
}
