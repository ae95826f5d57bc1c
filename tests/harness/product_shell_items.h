// The product's start-menu folder and desktop shortcut, each beside items of
// other names that must stay. They go in the shell folders of the test
// prefix: never in a real user's.
#pragma once

#include <string>
#include <vector>

// Why the current user's programs and desktop folders are not plain folders
// inside the Wine prefix that WINEPREFIX names; empty when they are. Nothing
// may create or remove shell items otherwise.
std::string ShellFoldersOutsidePrefix();

class ProductShellItems {
public:
    // <programs>\<name>\ holding a shortcut, and <desktop>\<name>.lnk, for
    // productName and each sibling name (whatever characters the code page
    // holds). Makes nothing unless ShellFoldersOutsidePrefix() is empty.
    ProductShellItems(const std::wstring& productName, const std::vector<std::wstring>& siblingNames);
    ~ProductShellItems();
    ProductShellItems(const ProductShellItems&) = delete;
    ProductShellItems& operator=(const ProductShellItems&) = delete;

    // The items made under name that are there now, by path relative to
    // their shell folder, in UTF-8: "programs\<name>\",
    // "programs\<name>\<file>", "desktop\<name>.lnk".
    std::vector<std::string> Present(const std::wstring& name) const;
    // Every item made under name, as Present() names them.
    static std::vector<std::string> Made(const std::wstring& name);

private:
    std::wstring programs, desktop, productName;
    std::vector<std::wstring> siblingNames;
};
