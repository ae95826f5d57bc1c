// What a Windows test program under Wine cannot do itself, asked of the
// link service beside it (tests/fixtures/link_service.py, run by
// tests/fixtures/with_link_service.sh): symbolic links, a folder swapped
// for a link at the moment a condition holds, immutable folders, drives.
#pragma once

#include <windows.h>

#include <string>

// The Unix path that Wine maps a Windows path to; empty when it maps none.
std::string UnixPath(const std::wstring& path);

class UnixSide {
public:
    // Why the service cannot be asked; empty when it can.
    static std::string Problem();

    // Each returns "" when done, else why not.
    static std::string Link(const std::wstring& link, const std::wstring& target);
    static std::string SetImmutable(const std::wstring& path, bool immutable);
    static std::string MapDrive(wchar_t letter, const std::string& unixDirectory);

    // Swaps folder for a link to target (the folder moved to aside) as soon
    // as gone no longer exists, or as soon as file holds text; Swapped
    // tells whether it happened.
    struct Swap {
        std::string request;
    };
    static Swap SwapWhenGone(const std::wstring& folder, const std::wstring& aside, const std::wstring& target,
                             const std::wstring& gone);
    static Swap SwapWhenHolding(const std::wstring& folder, const std::wstring& aside, const std::wstring& target,
                                const std::wstring& file, const std::string& text);
    static bool Swapped(const Swap& swap, DWORD timeoutMs);
};
