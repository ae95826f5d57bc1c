// The product installed at an exact UTF-16 path, whatever characters the
// ANSI code page can hold and whatever its length, with files of other
// people beside it that must stay.
#pragma once

#include <string>
#include <vector>

class ProductAt {
public:
    // Makes folder and the folders above it that are missing: the
    // uninstaller's copy, the stand-in DLLs (npygplug.dll, ygctl.dll), a few
    // files of the product; and beside it, in the folder above, a file and
    // a folder of others.
    explicit ProductAt(const std::wstring& folder);
    // Removes what is left, and the folders it made.
    ~ProductAt();
    ProductAt(const ProductAt&) = delete;
    ProductAt& operator=(const ProductAt&) = delete;

    // What could not be made; empty when everything was.
    const std::string& Problem() const { return problem; }
    const std::wstring& Folder() const { return folder; }
    std::wstring Uninstaller() const { return folder + L"\\uninstaller.exe"; }
    bool Exists() const;
    // Whether the files beside it are there as they were made.
    bool OthersKept() const;

    // Where the DLLs record their unregistration.
    std::vector<std::string> Environment() const;
    // The command lines and current directories of the regsvr32 runs that
    // unregistered the DLLs, in UTF-8, in order.
    std::vector<std::string> UnregisterRecords() const;

private:
    std::wstring folder, record;
    std::vector<std::wstring> made;  // folders made above the installation, the highest first
    std::string problem;
};
