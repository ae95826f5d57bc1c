// The product's entries in the registry as its installer and regsvr32 left
// them, each beside an entry that is not the product's and must stay.
#pragma once

#include <map>
#include <string>
#include <vector>

// The product's COM class under HKEY_LOCAL_MACHINE, and a neighbouring class.
extern const char* const kProductClassKey;
extern const char* const kNeighbourClassKey;

// Registry entries by where they are: "HKLM\\key\\" for a key, with "" as
// its data, and "HKLM\\key|name" for a value, with its data; in UTF-8.
using RegistryEntries = std::map<std::string, std::string>;

// The Run value of the machine under the product's name, as the uninstall
// names it (the name in UTF-8).
std::string MachineRunEntry(const std::wstring& productName);

class ProductRegistration {
public:
    // Registers the product's class (when comClass) and the neighbouring
    // class, and Run values under productName for the machine and for the
    // user, and one under each sibling name for the machine. Only the
    // machine's value under productName belongs to the product.
    ProductRegistration(const std::wstring& productName, const std::vector<std::wstring>& siblingNames,
                        bool comClass);
    ~ProductRegistration();
    ProductRegistration(const ProductRegistration&) = delete;
    ProductRegistration& operator=(const ProductRegistration&) = delete;

    // Every entry made, as far as it is still there.
    RegistryEntries Entries() const;

private:
    std::wstring productName;
    std::vector<std::wstring> siblingNames;
};

// The entries without those at or below the key of prefix ("HKLM\\key") or
// equal to it.
RegistryEntries Without(RegistryEntries entries, const std::string& prefix);

// Entries in the system's lists of installed programs, under the Uninstall
// key of HKEY_LOCAL_MACHINE in the views of 32-bit and of 64-bit programs
// and of HKEY_CURRENT_USER: in each, entries that the product's installer
// made for the uninstaller at a path (its UninstallString quoted, bare in
// capitals with an argument, or quoted through %TEMP% as an expandable
// string) and entries that are not the product's (a path that only begins
// like the uninstaller's, another folder's uninstaller.exe, and, first in
// the 32-bit view's order, one whose UninstallString cannot be read: the
// uninstaller's quoted path as REG_BINARY). The user's
// list holds one of another program named with 150 Chinese characters,
// which sorts before the product's entry named 柚光视听.
class InstalledProgramsEntries {
public:
    explicit InstalledProgramsEntries(const std::string& uninstaller);
    ~InstalledProgramsEntries();
    InstalledProgramsEntries(const InstalledProgramsEntries&) = delete;
    InstalledProgramsEntries& operator=(const InstalledProgramsEntries&) = delete;

    // The entries made that are there now, as "<32, 64 or user>\\<key name>"
    // (in UTF-8).
    std::vector<std::string> Present() const;
    static std::vector<std::string> Products();
    static std::vector<std::string> Others();
};
