// Running processes as the uninstall meets them: the product's programs,
// and the processes a program leaves behind.
#pragma once

#include "tests/harness/child_process.h"

#include <string>
#include <vector>

// The ids of the processes whose image is named imageName (in any letter
// case), in snapshot order.
std::vector<DWORD> ProcessIds(const char* imageName);

// The ids of the processes named imageName that parentId started.
std::vector<DWORD> ChildProcessIds(DWORD parentId, const char* imageName);

// Every product image name once, and ygplayer.exe twice.
extern const std::vector<std::string> kEveryProductImage;

// The product's programs running: a copy of the lingering test child under
// each of the image names, each from its own folder outside any
// installation, or all from folder (a name that comes twice runs twice
// from one file). Every one still running is stopped when the group goes.
class RunningProducts {
public:
    explicit RunningProducts(const std::vector<std::string>& imageNames = kEveryProductImage,
                             const std::string& folder = "");
    ~RunningProducts();
    RunningProducts(const RunningProducts&) = delete;
    RunningProducts& operator=(const RunningProducts&) = delete;

    // All of them are listed by the system.
    bool Started() const { return started; }
    // The processes named imageName that are still running, in snapshot order.
    std::vector<DWORD> StillRunning(const char* imageName) const;
    // Every process of the group that is still running.
    std::vector<DWORD> AllStillRunning() const;

private:
    // Each is in one snapshot of the system's process list under its name.
    bool AllListed() const;

    std::string directory;  // the group's own, when it has one
    std::vector<std::string> imageNames;
    std::vector<Child> children;
    bool started = false;
};
