#include "tests/harness/held_folder.h"
#include "uninstaller/install_folder.h"

bool HoldInstallFolder(const std::wstring& folder, const std::wstring& selfName, EntryAccess access) {
    ReleaseInstallFolder();
    AppendToPath(&InstallDir.path, folder.c_str(), static_cast<int32_t>(folder.size()));
    AppendToPath(&InstallDir.path, L"\\", 1);
    AppendToPath(&InstallDir.selfName, selfName.c_str(), static_cast<int32_t>(selfName.size()));
    EntryResult held = OpenFolderByPath(folder.c_str(), access);
    if (held.outcome != kEntryDone)
        return false;
    InstallDir.handle = held.handle;
    return AppendHandleName(held.handle, &InstallDir.name);
}
