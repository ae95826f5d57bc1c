#include "uninstaller/product_tables.h"

const wchar_t kMarkerFile[] = L"npygplug.dll";

const wchar_t* const ProductDlls[kProductDllCount] = {kMarkerFile, L"ygctl.dll"};

const wchar_t* const ProductImageNames[kProductImageNameCount] = {
    L"ygplayer.exe", L"ygdesk.exe", L"ygdesk2.exe", L"ygcore.exe", L"ygnotify.exe", L"ygbrowse.exe",
};

#define PRODUCT_CLASS L"SOFTWARE\\Classes\\CLSID\\{6D2A4F17-8B3E-4C59-9E70-A41C5B3D82E6}"

const wchar_t* const ComClassPaths[kComClassPathCount] = {
    PRODUCT_CLASS L"\\AppID",
    PRODUCT_CLASS L"\\Control",
    PRODUCT_CLASS L"\\InprocServer32\\ThreadingModel",
    PRODUCT_CLASS L"\\InprocServer32",
    PRODUCT_CLASS L"\\MiscStatus\\1",
    PRODUCT_CLASS L"\\MiscStatus",
    PRODUCT_CLASS L"\\ProgID",
    PRODUCT_CLASS L"\\Programmable",
    PRODUCT_CLASS L"\\ToolboxBitmap32",
    PRODUCT_CLASS L"\\TypeLib",
    PRODUCT_CLASS L"\\Version",
    PRODUCT_CLASS L"\\VersionIndependentProgID",
    PRODUCT_CLASS,
};
