/*
 * Puts placeholder shortcuts into the current user's programs and desktop folders and takes them
 * out again, once both folders are shown to lie inside the Wine prefix with no link on the way.
 * The constructor runs that check first and leaves programs empty when it fails; Present() and the
 * destructor read an empty programs as "nothing was made". The check works on ANSI paths, while
 * items are made, looked for and removed through the wide functions, so their names may hold
 * characters outside the code page.
 */
#include "tests/harness/product_shell_items.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <windows.h>
#include <shlobj.h>

namespace {

std::string ShellFolder(int folder) {
    char path[MAX_PATH] = {};
    return SHGetSpecialFolderPathA(nullptr, path, folder, FALSE) ? path : "";
}

// Wine's own translation of a path into the Unix file system.
std::string UnixPath(const std::string& path) {
    using Translate = char*(CDECL*)(const wchar_t*);
    // Looked up at run time because only Wine's kernel32 exports it. Elsewhere the result is
    // empty, which matches no prefix, so FolderProblem refuses the folder.
    auto translate = reinterpret_cast<Translate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!translate)
        return "";
    std::wstring wide(MAX_PATH, L'\0');
    // The length -1 counts the terminating null too, and a failed conversion leaves wide empty.
    wide.resize(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], MAX_PATH));
    char* unix = translate(wide.c_str());
    if (!unix)
        return "";
    std::string result = unix;
    // Wine allocates the name on the process heap and leaves it to the caller to free, hence the
    // copy first.
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// The first folder on the way from the drive down to path that is a link.
std::string LinkOnTheWay(const std::string& path) {
    for (size_t end = path.find('\\', 3);; end = path.find('\\', end + 1)) {
        std::string step = path.substr(0, end);
        DWORD attributes = GetFileAttributesA(step.c_str());
        // A step that is missing or is a plain file is returned as well, so an empty result means
        // that every step is a real folder.
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return step;
        if (end == std::string::npos)
            return "";
    }
}

std::string FolderProblem(const char* what, int folder) {
    std::string path = ShellFolder(folder);
    if (path.size() < 3 || path[1] != ':')
        return std::string(what) + " folder unknown: \"" + path + "\"";
    char prefix[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix))
        return "WINEPREFIX is not set";
    // Wine reaches drive C: through the prefix's own dosdevices\c: link.
    std::string unix = UnixPath(path);
    bool inside = false;
    for (const char* drive : {"/drive_c/", "/dosdevices/c:/"}) {
        // The closing slash of each start keeps similar names out: with the prefix /tmp/p,
        // /tmp/p/drive_c/users matches but /tmp/p/drive_cold/users does not.
        std::string start = prefix + std::string(drive);
        inside = inside || unix.compare(0, start.size(), start) == 0;
    }
    if (!inside)
        return std::string(what) + " folder " + path + " is " + unix + ", outside " + prefix;
    // The comparison above is of text only; a link further down could still lead out of the
    // prefix.
    std::string link = LinkOnTheWay(path);
    if (!link.empty())
        return std::string(what) + " folder " + path + " passes through " + link +
               ", which is a link or no folder";
    return "";
}

std::wstring WideShellFolder(int folder) {
    wchar_t path[MAX_PATH] = {};
    return SHGetSpecialFolderPathW(nullptr, path, folder, FALSE) ? path : L"";
}

// Eight bytes of text, not a real shell link: Present() asks only whether the file exists.
void MakeShortcut(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(file, "shortcut", 8, &written, nullptr);
    CloseHandle(file);
}

void MakeItems(const std::wstring& programs, const std::wstring& desktop, const std::wstring& name) {
    std::wstring folder = programs + L"\\" + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    MakeShortcut(folder + L"\\" + name + L".lnk");
    MakeShortcut(desktop + L"\\" + name + L".lnk");
}

// The shortcut goes before its folder, as RemoveDirectoryW takes only an empty one. Items that are
// already gone just make their call fail.
void RemoveItems(const std::wstring& programs, const std::wstring& desktop, const std::wstring& name) {
    DeleteFileW((programs + L"\\" + name + L"\\" + name + L".lnk").c_str());
    RemoveDirectoryW((programs + L"\\" + name).c_str());
    DeleteFileW((desktop + L"\\" + name + L".lnk").c_str());
}

}  // namespace

std::string ShellFoldersOutsidePrefix() {
    std::string problem = FolderProblem("programs", CSIDL_PROGRAMS);
    return problem.empty() ? FolderProblem("desktop", CSIDL_DESKTOPDIRECTORY) : problem;
}

ProductShellItems::ProductShellItems(const std::wstring& productName, const std::vector<std::wstring>& siblingNames)
    : productName(productName), siblingNames(siblingNames) {
    if (!ShellFoldersOutsidePrefix().empty())
        return;
    programs = WideShellFolder(CSIDL_PROGRAMS);
    desktop = WideShellFolder(CSIDL_DESKTOPDIRECTORY);
    MakeItems(programs, desktop, productName);
    for (const std::wstring& sibling : siblingNames)
        MakeItems(programs, desktop, sibling);
}

ProductShellItems::~ProductShellItems() {
    // With empty folders the paths would start at the root of the current drive.
    if (programs.empty())
        return;
    RemoveItems(programs, desktop, productName);
    for (const std::wstring& sibling : siblingNames)
        RemoveItems(programs, desktop, sibling);
}

// Present() pairs these names with its own paths by index, so both lists must keep the same order.
std::vector<std::string> ProductShellItems::Made(const std::wstring& name) {
    std::string utf8 = WideTo(CP_UTF8, name);
    return {"programs\\" + utf8 + "\\", "programs\\" + utf8 + "\\" + utf8 + ".lnk", "desktop\\" + utf8 + ".lnk"};
}

std::vector<std::string> ProductShellItems::Present(const std::wstring& name) const {
    std::vector<std::string> present;
    if (programs.empty())
        return present;
    const std::wstring items[] = {programs + L"\\" + name, programs + L"\\" + name + L"\\" + name + L".lnk",
                                  desktop + L"\\" + name + L".lnk"};
    std::vector<std::string> made = Made(name);
    for (size_t i = 0; i < made.size(); i++) {
        if (GetFileAttributesW(items[i].c_str()) != INVALID_FILE_ATTRIBUTES)
            present.push_back(made[i]);
    }
    return present;
}
