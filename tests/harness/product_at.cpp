#include "tests/harness/product_at.h"
#include "frame/core/system.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <windows.h>

namespace {

// Every path goes through its literal form: some are longer than a path
// the system takes otherwise.
std::wstring Literal(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

bool WriteFileW(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(Literal(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return written == bytes.size();
}

std::string ReadFileW(const std::wstring& path) {
    HANDLE file = CreateFileW(Literal(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<none>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

bool CopyFrom(const char* program, const std::wstring& target) {
    std::wstring source = WideFrom(CP_ACP, TestProgramDirectory() + "\\" + program);
    return CopyFileW(source.c_str(), Literal(target).c_str(), FALSE) != FALSE;
}

std::wstring Parent(const std::wstring& path) {
    return path.substr(0, path.rfind(L'\\'));
}

const char* const kProductFile = "the product's own";
const char* const kOthersFile = "another's file";

}  // namespace

ProductAt::ProductAt(const std::wstring& path) : folder(path) {
    for (std::wstring above = Parent(folder); above.size() > 3; above = Parent(above)) {
        if (GetFileAttributesW(Literal(above).c_str()) != INVALID_FILE_ATTRIBUTES)
            break;
        made.insert(made.begin(), above);
    }
    for (const std::wstring& above : made)
        CreateDirectoryW(Literal(above).c_str(), nullptr);
    bool ok = CreateDirectoryW(Literal(folder).c_str(), nullptr) &&
              CreateDirectoryW(Literal(folder + L"\\skin").c_str(), nullptr) &&
              CopyFrom("uninstaller.exe", Uninstaller()) && CopyFrom("product_dll.dll", folder + L"\\npygplug.dll") &&
              CopyFrom("product_dll.dll", folder + L"\\ygctl.dll") &&
              WriteFileW(folder + L"\\readme.txt", kProductFile) &&
              WriteFileW(folder + L"\\skin\\main.bmp", kProductFile);
    std::wstring beside = Parent(folder);
    ok = ok && CreateDirectoryW(Literal(beside + L"\\YgNeighbour").c_str(), nullptr) &&
         WriteFileW(beside + L"\\YgNeighbour\\keep.txt", kOthersFile) && WriteFileW(beside + L"\\keep-me.txt", kOthersFile);
    record = WideFrom(CP_ACP, MakeTempDirectory("records")) + L"\\unregistered.txt";
    if (!ok)
        problem = "the installation at " + WideTo(CP_UTF8, folder) + " could not be made (error " +
                  std::to_string(GetLastError()) + ")";
}

ProductAt::~ProductAt() {
    RemoveDirectoryTree(Literal(folder).c_str());
    std::wstring beside = Parent(folder);
    DeleteFileW(Literal(beside + L"\\YgNeighbour\\keep.txt").c_str());
    RemoveDirectoryW(Literal(beside + L"\\YgNeighbour").c_str());
    DeleteFileW(Literal(beside + L"\\keep-me.txt").c_str());
    for (auto above = made.rbegin(); above != made.rend(); ++above)
        RemoveDirectoryW(Literal(*above).c_str());
    DeleteFileW(record.c_str());
    RemoveDirectoryW(Parent(record).c_str());
}

bool ProductAt::Exists() const {
    return GetFileAttributesW(Literal(folder).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ProductAt::OthersKept() const {
    std::wstring beside = Parent(folder);
    return ReadFileW(beside + L"\\YgNeighbour\\keep.txt") == kOthersFile &&
           ReadFileW(beside + L"\\keep-me.txt") == kOthersFile;
}

std::vector<std::string> ProductAt::Environment() const {
    return {"UNREGISTER_RECORD=" + WideTo(CP_ACP, record)};
}

std::vector<std::string> ProductAt::UnregisterRecords() const {
    std::string text = ReadFileW(record);
    std::vector<std::string> lines;
    if (text == "<none>")
        return lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}
