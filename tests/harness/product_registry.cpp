#include "tests/harness/product_registry.h"

#include <windows.h>

#include <string.h>

const char* const kProductClassKey = "SOFTWARE\\Classes\\CLSID\\{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E6}";
const char* const kNeighbourClassKey = "SOFTWARE\\Classes\\CLSID\\{5E1B3C28-7A4D-4B6F-8C91-D2E3F4A5B6C7}";

namespace {

const char* const kRunKey = "software\\microsoft\\windows\\CurrentVersion\\Run";
const wchar_t* const kWideRunKey = L"software\\microsoft\\windows\\CurrentVersion\\Run";

std::string Utf8(const std::wstring& text) {
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &utf8[0],
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

// A Run value named in UTF-16, whatever the code page holds.
void SetRunValue(HKEY root, const std::wstring& name, const std::wstring& command) {
    HKEY handle;
    if (RegCreateKeyExW(root, kWideRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

void DeleteRunValue(HKEY root, const std::wstring& name) {
    HKEY handle;
    if (RegOpenKeyExW(root, kWideRunKey, 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(handle, name.c_str());
    RegCloseKey(handle);
}

void ReadRunValue(HKEY root, const std::string& label, const std::wstring& name, RegistryEntries* entries) {
    HKEY handle;
    if (RegOpenKeyExW(root, kWideRunKey, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return;
    wchar_t data[1024] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegQueryValueExW(handle, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
        ERROR_SUCCESS)
        (*entries)[label + "\\" + kRunKey + "|" + Utf8(name)] = Utf8(data);
    RegCloseKey(handle);
}

void SetText(HKEY root, const std::string& key, const char* name, const std::string& value) {
    HKEY handle;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

void MakeKey(const std::string& key) {
    HKEY handle;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle,
                        nullptr) == ERROR_SUCCESS)
        RegCloseKey(handle);
}

// What registering an in-process control leaves for its class.
void RegisterControl(const std::string& key, const std::string& server) {
    SetText(HKEY_LOCAL_MACHINE, key, nullptr, "YgCtl Control");
    SetText(HKEY_LOCAL_MACHINE, key, "AppID", "{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E7}");
    MakeKey(key + "\\Control");
    SetText(HKEY_LOCAL_MACHINE, key + "\\InprocServer32", nullptr, server);
    SetText(HKEY_LOCAL_MACHINE, key + "\\InprocServer32", "ThreadingModel", "Apartment");
    SetText(HKEY_LOCAL_MACHINE, key + "\\MiscStatus", nullptr, "0");
    SetText(HKEY_LOCAL_MACHINE, key + "\\MiscStatus\\1", nullptr, "131473");
    SetText(HKEY_LOCAL_MACHINE, key + "\\ProgID", nullptr, "YgCtl.YgCtl.1");
    MakeKey(key + "\\Programmable");
    SetText(HKEY_LOCAL_MACHINE, key + "\\ToolboxBitmap32", nullptr, server + ", 102");
    SetText(HKEY_LOCAL_MACHINE, key + "\\TypeLib", nullptr, "{2B9E7C4D-1A3F-4E58-B6C7-D8E9F0A1B2C3}");
    SetText(HKEY_LOCAL_MACHINE, key + "\\Version", nullptr, "1.0");
    SetText(HKEY_LOCAL_MACHINE, key + "\\VersionIndependentProgID", nullptr, "YgCtl.YgCtl");
}

std::string ReadText(HKEY key, const char* name) {
    char data[1024] = {};
    DWORD size = sizeof data - 1;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return "<unreadable>";
    return std::string(data, size && !data[size - 1] ? size - 1 : size);
}

// The key and everything below it, as entries under label.
void ReadTree(HKEY root, const std::string& label, const std::string& key, RegistryEntries* entries) {
    HKEY handle;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return;
    std::string at = label + "\\" + key;
    (*entries)[at + "\\"] = "";
    char name[256];
    for (DWORD i = 0;; i++) {
        DWORD length = sizeof name;
        if (RegEnumValueA(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        (*entries)[at + "|" + name] = ReadText(handle, name);
    }
    for (DWORD i = 0;; i++) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        ReadTree(root, label, key + "\\" + name, entries);
    }
    RegCloseKey(handle);
}

const wchar_t* const kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// How an entry's UninstallString names a program.
// kUnreadable: the quoted path as UTF-16 bytes of the type REG_BINARY,
// which no program's list entry holds and the uninstaller cannot read.
enum class Names { kQuoted, kBareInCapitals, kThroughTemp, kLookAlike, kOtherFolder, kUnreadable };

struct ListEntry {
    HKEY root;
    REGSAM view;  // of HKEY_LOCAL_MACHINE
    std::wstring name;
    Names names;
    bool product;
};

// Another program's entry named with 150 Chinese characters, which sorts
// before the product's entry named in Chinese.
const std::wstring kLongName(150, L'\x4E00');

// In each place the uninstaller searches, its own entries and others. Keys
// enumerate in the order of their names: "YgTest Bare" and "YgTest
// Expanded" are neighbours, so the entry after a removed one is one of ours;
// "YgTest Another" comes before all of them and cannot be read.
const ListEntry kListEntries[] = {
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"YgTest Another", Names::kUnreadable, false},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"YgTest Quoted", Names::kQuoted, true},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"YgTest Bare", Names::kBareInCapitals, true},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"YgTest Expanded", Names::kThroughTemp, true},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"YgTest LookAlike", Names::kLookAlike, false},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"YgTest OtherFolder", Names::kOtherFolder, false},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"YgTest 64-bit", Names::kQuoted, true},
    {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"YgTest 64-bit Other", Names::kOtherFolder, false},
    {HKEY_CURRENT_USER, 0, L"YgTest PerUser", Names::kBareInCapitals, true},
    {HKEY_CURRENT_USER, 0, L"YgTest PerUser Other", Names::kLookAlike, false},
    {HKEY_CURRENT_USER, 0, kLongName, Names::kOtherFolder, false},
    {HKEY_CURRENT_USER, 0, L"\x67DA\x5149\x89C6\x542C", Names::kQuoted, true},  // 柚光视听
};

std::string ListName(const ListEntry& entry) {
    const char* place = entry.root == HKEY_CURRENT_USER ? "user" : entry.view == KEY_WOW64_32KEY ? "32" : "64";
    std::string name(entry.name.size() * 3, '\0');
    name.resize(WideCharToMultiByte(CP_UTF8, 0, entry.name.data(), static_cast<int>(entry.name.size()), &name[0],
                                    static_cast<int>(name.size()), nullptr, nullptr));
    return std::string(place) + "\\" + name;
}

std::string Capitals(std::string text) {
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The uninstaller's path with the temporary folder it lies in written as
// %TEMP%; empty (an entry naming no file) when it lies elsewhere.
std::string ThroughTemp(const std::string& uninstaller) {
    char temp[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("TEMP", temp, sizeof temp);
    if (length == 0 || length >= sizeof temp || uninstaller.compare(0, length, temp) != 0 ||
        uninstaller[length] != '\\')
        return std::string();
    return "%TEMP%" + uninstaller.substr(length);
}

std::wstring AutorunCommand(const std::wstring& name) {
    return L"\"C:\\Program Files\\" + name + L"\\ygplayer.exe\" /autorun";
}

}  // namespace

std::string MachineRunEntry(const std::wstring& productName) {
    return std::string("HKLM\\") + kRunKey + "|" + Utf8(productName);
}

ProductRegistration::ProductRegistration(const std::wstring& productName,
                                         const std::vector<std::wstring>& siblingNames, bool comClass)
    : productName(productName), siblingNames(siblingNames) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProductClassKey);
    if (comClass)
        RegisterControl(kProductClassKey, "C:\\Program Files\\YouGuang\\npygplug.dll");
    RegisterControl(kNeighbourClassKey, "C:\\Program Files\\Neighbour\\neighbour.dll");
    SetRunValue(HKEY_LOCAL_MACHINE, productName, AutorunCommand(productName));
    SetRunValue(HKEY_CURRENT_USER, productName, AutorunCommand(productName));
    for (const std::wstring& sibling : siblingNames)
        SetRunValue(HKEY_LOCAL_MACHINE, sibling, AutorunCommand(sibling));
}

ProductRegistration::~ProductRegistration() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kProductClassKey);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kNeighbourClassKey);
    DeleteRunValue(HKEY_LOCAL_MACHINE, productName);
    DeleteRunValue(HKEY_CURRENT_USER, productName);
    for (const std::wstring& sibling : siblingNames)
        DeleteRunValue(HKEY_LOCAL_MACHINE, sibling);
}

RegistryEntries ProductRegistration::Entries() const {
    RegistryEntries entries;
    ReadTree(HKEY_LOCAL_MACHINE, "HKLM", kProductClassKey, &entries);
    ReadTree(HKEY_LOCAL_MACHINE, "HKLM", kNeighbourClassKey, &entries);
    ReadRunValue(HKEY_LOCAL_MACHINE, "HKLM", productName, &entries);
    ReadRunValue(HKEY_CURRENT_USER, "HKCU", productName, &entries);
    for (const std::wstring& sibling : siblingNames)
        ReadRunValue(HKEY_LOCAL_MACHINE, "HKLM", sibling, &entries);
    return entries;
}

RegistryEntries Without(RegistryEntries entries, const std::string& prefix) {
    for (auto entry = entries.begin(); entry != entries.end();) {
        const std::string& at = entry->first;
        bool below = at.compare(0, prefix.size(), prefix) == 0 &&
                     (at.size() == prefix.size() || at[prefix.size()] == '\\' || at[prefix.size()] == '|');
        entry = below ? entries.erase(entry) : std::next(entry);
    }
    return entries;
}

InstalledProgramsEntries::InstalledProgramsEntries(const std::string& uninstaller) {
    std::string throughTemp = ThroughTemp(uninstaller);
    for (const ListEntry& entry : kListEntries) {
        HKEY key;
        std::wstring path = std::wstring(kUninstallKey) + L"\\" + entry.name;
        if (RegCreateKeyExW(entry.root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | entry.view, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            continue;
        std::string command;
        switch (entry.names) {
        case Names::kQuoted:
            command = "\"" + uninstaller + "\"";
            break;
        case Names::kBareInCapitals:
            command = Capitals(uninstaller) + " /S";
            break;
        case Names::kThroughTemp:
            command = "\"" + throughTemp + "\" /S";
            break;
        case Names::kLookAlike:
            command = "\"" + uninstaller + ".old\"";
            break;
        case Names::kOtherFolder:
            command = "\"C:\\Program Files\\Other Player\\uninstaller.exe\"";
            break;
        case Names::kUnreadable:
            command = "\"" + uninstaller + "\"";
            break;
        }
        if (entry.names == Names::kUnreadable) {
            std::wstring wide(command.size() + 1, L'\0');
            MultiByteToWideChar(CP_ACP, 0, command.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
            RegSetValueExW(key, L"UninstallString", 0, REG_BINARY, reinterpret_cast<const BYTE*>(wide.c_str()),
                           static_cast<DWORD>((lstrlenW(wide.c_str()) + 1) * sizeof(wchar_t)));
        } else {
            DWORD type = command.find('%') != std::string::npos ? REG_EXPAND_SZ : REG_SZ;
            RegSetValueExA(key, "UninstallString", 0, type, reinterpret_cast<const BYTE*>(command.c_str()),
                           static_cast<DWORD>(command.size() + 1));
        }
        RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.name.c_str()),
                       static_cast<DWORD>((entry.name.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
}

InstalledProgramsEntries::~InstalledProgramsEntries() {
    for (const ListEntry& entry : kListEntries) {
        HKEY uninstall;
        if (RegOpenKeyExW(entry.root, kUninstallKey, 0, KEY_ALL_ACCESS | entry.view, &uninstall) != ERROR_SUCCESS)
            continue;
        RegDeleteTreeW(uninstall, entry.name.c_str());
        RegCloseKey(uninstall);
    }
}

std::vector<std::string> InstalledProgramsEntries::Present() const {
    std::vector<std::string> present;
    for (const ListEntry& entry : kListEntries) {
        HKEY key;
        std::wstring path = std::wstring(kUninstallKey) + L"\\" + entry.name;
        if (RegOpenKeyExW(entry.root, path.c_str(), 0, KEY_READ | entry.view, &key) != ERROR_SUCCESS)
            continue;
        present.push_back(ListName(entry));
        RegCloseKey(key);
    }
    return present;
}

std::vector<std::string> InstalledProgramsEntries::Products() {
    std::vector<std::string> names;
    for (const ListEntry& entry : kListEntries) {
        if (entry.product)
            names.push_back(ListName(entry));
    }
    return names;
}

std::vector<std::string> InstalledProgramsEntries::Others() {
    std::vector<std::string> names;
    for (const ListEntry& entry : kListEntries) {
        if (!entry.product)
            names.push_back(ListName(entry));
    }
    return names;
}
