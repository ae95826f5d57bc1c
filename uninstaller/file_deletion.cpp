#include "uninstaller/file_deletion.h"
#include "frame/text/text.h"
#include "uninstaller/globals.h"
#include "uninstaller/product_tables.h"
#include "uninstaller/uninstall_log.h"
#include "uninstaller/work_report.h"

int32_t FileProgress(int32_t index, int32_t count) {
    // Stored, so that a 32-bit build's wider floating-point registers round
    // both values to doubles as the 64-bit build does.
    volatile double step = 100.0 / count;
    volatile double product = index * step;
    return ToInt(product);
}

namespace {

// The marker and the program's own file, in the install directory itself,
// by their exact names.
bool GoesLast(const wchar_t* below, int32_t name) {
    return name == 0 && (CompareStringOrdinal(below, -1, kMarkerFile, -1, TRUE) == CSTR_EQUAL ||
                         CompareStringOrdinal(below, -1, InstallDir.selfName.text, InstallDir.selfName.length,
                                              TRUE) == CSTR_EQUAL);
}

void LogLeft(const wchar_t* below, const EntryResult& result) {
    if (result.outcome == kEntryElsewhere)
        Log("left: ", InstallDir.path.text, below, ": it leads outside the install directory (a link)");
    else
        Log("not deleted: ", InstallDir.path.text, below, " (error ", Decimal(result.error).text, ")");
}

}  // namespace

// Files come folder by folder: each folder's name is asked for once a run
// of its files.
void DeleteListedFiles() {
    int32_t count = InventoryCount(&FileList);
    HANDLE named = nullptr;
    WidePath folderName = {};
    for (int32_t i = 1; i <= count; i++) {
        int32_t name;
        HANDLE folder;
        const wchar_t* below = InventoryFile(&FileList, i, &name, &folder);
        if (folder != named) {
            CutPath(&folderName, 0);
            AppendHandleName(folder, &folderName);
            named = folder;
        }
        if (!GoesLast(below, name)) {
            EntryResult result = RemoveFolderEntry(folder, folderName, below + name, lstrlenW(below + name), false,
                                                   kRemoveReadOnly);
            if (result.outcome == kEntryElsewhere || result.outcome == kEntryFailed)
                LogLeft(below, result);
        }
        ReportFile(i, count, below);
    }
    ReleasePath(&folderName);
}
