// Paths and files for tests.
#pragma once

#include <string>

// The directory of the running test program, where the test programs live.
std::string TestProgramDirectory();
// A new empty directory under the system's temporary directory.
std::string MakeTempDirectory(const std::string& prefix);

// A new empty directory under the system's temporary directory that goes,
// with whatever is left in it, when the object goes: a test's scratch place.
struct TempDirectory {
    explicit TempDirectory(const std::string& prefix);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    // The path of an entry in it.
    std::string operator/(const std::string& name) const { return path + "\\" + name; }

    const std::string path;
};
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Removes a fixture directory tree; links inside it are removed, not followed.
void RemoveTree(const std::string& path);
std::string Quoted(const std::string& path);
