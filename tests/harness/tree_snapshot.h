// What a directory tree holds, to show that something left it alone.
#pragma once

#include <map>
#include <string>

// Every entry under root by its path relative to root: a directory as
// "<directory>", a link to a directory as "<link>" (not followed), a file
// as its bytes.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot SnapshotTree(const std::string& root);

// The differences from before to after, one "removed", "added" or
// "changed" line each; empty when the trees are alike.
std::string TreeChanges(const TreeSnapshot& before, const TreeSnapshot& after);
