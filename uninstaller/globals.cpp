#include "uninstaller/globals.h"
#include "frame/core/system.h"
#include "uninstaller/localize.h"
#include "uninstaller/system_functions.h"

uint32_t LocaleId;
uint32_t AnsiCodePage;
WidePath ProductName;
WidePath TemporaryFolder;
Inventory FileList;

void ReadMachineAndPlace() {
    LocaleId = CallSystemFunction<decltype(&GetSystemDefaultLCID)>(UninstallerFunctions[kGetSystemDefaultLCID]);
    AnsiCodePage = GetACP();
    AppendLocalized(kProductName, &ProductName);
    TemporaryFolderPath(&TemporaryFolder);
    ReadInstallFolder();
}

void ReleaseGlobals() {
    ReleaseInventory(&FileList);
    ReleaseInstallFolder();
    ReleasePath(&TemporaryFolder);
    ReleasePath(&ProductName);
}
