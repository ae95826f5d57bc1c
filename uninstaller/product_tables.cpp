#include "uninstaller/product_tables.h"

const char kMarkerFile[] = "npygplug.dll";

const char* const ProductDlls[kProductDllCount] = {kMarkerFile, "ygctl.dll"};

const char* const ProductImageNames[kProductImageNameCount] = {
    "ygplayer.exe", "ygdesk.exe", "ygdesk2.exe", "ygcore.exe", "ygnotify.exe", "ygbrowse.exe",
};

#define PRODUCT_CLASS "SOFTWARE\\Classes\\CLSID\\{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E6}"

const char* const ComClassPaths[kComClassPathCount] = {
    PRODUCT_CLASS "\\AppID",
    PRODUCT_CLASS "\\Control",
    PRODUCT_CLASS "\\InprocServer32\\ThreadingModel",
    PRODUCT_CLASS "\\InprocServer32",
    PRODUCT_CLASS "\\MiscStatus\\1",
    PRODUCT_CLASS "\\MiscStatus",
    PRODUCT_CLASS "\\ProgID",
    PRODUCT_CLASS "\\Programmable",
    PRODUCT_CLASS "\\ToolboxBitmap32",
    PRODUCT_CLASS "\\TypeLib",
    PRODUCT_CLASS "\\Version",
    PRODUCT_CLASS "\\VersionIndependentProgID",
    PRODUCT_CLASS,
};
