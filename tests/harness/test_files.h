// Paths and files for tests.
#pragma once

#include <string>

// The directory of the running test program, where the test programs live.
std::string TestProgramDirectory();
// A new empty directory under the system's temporary directory.
std::string MakeTempDirectory(const std::string& prefix);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Removes a fixture directory tree; links inside it are removed, not followed.
void RemoveTree(const std::string& path);
std::string Quoted(const std::string& path);
