// Directory searches on real directories.
#include "frame/core/frame.h"
#include "frame/core/system.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Names = std::set<std::string>;

// Runs FindFiles over a small tree of files and folders and checks both the names it reports and
// what becomes of the search state that the caller holds. A call with a pattern opens a search in
// a FindState, calls with a null pattern continue it, and a null result marks the end, at which
// the state must be null again. The helpers hide which overload is called, so that one table of
// cases can cover a left-out filter beside given ones. Each name comes as a block that the test
// frees after using it.
const uint32_t kNoFilter = 0xFFFFFFFF;  // stands for a left-out filter here

Text Find(const char* pattern, uint32_t filter, FindState* state) {
    return filter == kNoFilter ? FindFiles(pattern, state) : FindFiles(pattern, filter, state);
}

// Every name of one search, which must close itself at its end.
Names SearchAll(const std::string& pattern, uint32_t filter) {
    // A set, because the order of the names is up to the file system. It also means that a name
    // reported twice would not show.
    Names names;
    FindState state = nullptr;
    // Only the first call passes the pattern; the null pattern afterwards goes on with the search
    // in state. The set copies the name, so the block can be freed at once.
    for (Text name = Find(pattern.c_str(), filter, &state); name; name = Find(nullptr, filter, &state)) {
        names.insert(name);
        FreeBlock(name);
    }
    EXPECT_EQ(state, nullptr);
    return names;
}

class SearchDirectory : public testing::Test {
protected:
    void SetUp() override {
        MakeFileTree(root, {"a.dll", "b.txt", "ro.ini", "hidden.dat", "codecs\\", "skin\\"});
        SetFileAttributesA((root + "\\ro.ini").c_str(), FILE_ATTRIBUTE_READONLY);
        SetFileAttributesA((root + "\\hidden.dat").c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    TempDirectory scratch{"find"};
    // Binds to scratch's path, so scratch has to stay declared before it: members are initialised
    // in the order of their declaration.
    const std::string& root = scratch.path;
};

struct FilterCase {
    uint32_t filter;
    Names names;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << "filter " << c.filter;
}

class FindFilesFilter : public SearchDirectory, public testing::WithParamInterface<FilterCase> {};

TEST_P(FindFilesFilter, ReportsTheEntriesThatCarryOneOfItsBits) {
    EXPECT_EQ(SearchAll(root + "\\*.*", GetParam().filter), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FindFilesFilter,
    testing::Values(
        // Left out: every entry that is not a directory, never "." or "..".
        FilterCase{kNoFilter, {"a.dll", "b.txt", "ro.ini", "hidden.dat"}},
        FilterCase{16, {".", "..", "codecs", "skin"}},
        FilterCase{1, {"ro.ini"}},
        FilterCase{2 | 1, {"ro.ini", "hidden.dat"}},
        // Bits the filter does not look at are dropped.
        FilterCase{16 | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_REPARSE_POINT, {".", "..", "codecs", "skin"}}));

TEST_F(SearchDirectory, APatternMatchingNothingGivesEmptyAndLeavesNoSearch) {
    FindState state = nullptr;
    EXPECT_EQ(FindFiles((root + "\\*.exe").c_str(), &state), nullptr);
    EXPECT_EQ(state, nullptr);
    // A folder that does not exist ends like a pattern without a match: no name, and no search
    // left open.
    EXPECT_EQ(FindFiles((root + "\\missing\\*.*").c_str(), 16, &state), nullptr);
    EXPECT_EQ(state, nullptr);
}

TEST(FindFiles, ContinuingWithoutAnOpenSearchGivesEmptyAndOpensNothing) {
    FindState state = nullptr;
    EXPECT_EQ(FindFiles(nullptr, &state), nullptr);
    EXPECT_EQ(FindFiles("", 16, &state), nullptr);
    EXPECT_EQ(state, nullptr);
    CloseFindFiles(&state);
    EXPECT_EQ(state, nullptr);
}

TEST_F(SearchDirectory, SearchesInSeparateStatesRunSideBySide) {
    MakeFileTree(root, {"codecs\\c1.dll", "codecs\\c2.dll", "skin\\s1.bmp", "skin\\s2.bmp"});
    FindState codecs = nullptr, skin = nullptr;
    Names fromCodecs, fromSkin;
    Text a = FindFiles((root + "\\codecs\\*.*").c_str(), &codecs);
    Text b = FindFiles((root + "\\skin\\*.*").c_str(), &skin);
    while (a || b) {
        if (a)
            fromCodecs.insert(a);
        if (b)
            fromSkin.insert(b);
        FreeBlock(a);
        FreeBlock(b);
        // A search that has given null is not continued, so the shorter one stops by itself while
        // the other runs on.
        a = a ? FindFiles(nullptr, &codecs) : nullptr;
        b = b ? FindFiles(nullptr, &skin) : nullptr;
    }
    EXPECT_EQ(fromCodecs, (Names{"c1.dll", "c2.dll"}));
    EXPECT_EQ(fromSkin, (Names{"s1.bmp", "s2.bmp"}));
    EXPECT_EQ(codecs, nullptr);
    EXPECT_EQ(skin, nullptr);
}

TEST_F(SearchDirectory, CloseEndsASearchThatIsStillOpen) {
    FindState state = nullptr;
    Text first = FindFiles((root + "\\*.*").c_str(), &state);
    ASSERT_NE(first, nullptr);
    FreeBlock(first);
    ASSERT_NE(state, nullptr);
    CloseFindFiles(&state);
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(FindFiles(nullptr, &state), nullptr);
}

// The filter belongs to each call, so one search can change it midway.
TEST_F(SearchDirectory, EachCallUsesItsOwnFilter) {
    const Names directories = {".", "..", "codecs", "skin"};
    const Names files = {"a.dll", "b.txt", "ro.ini", "hidden.dat"};
    FindState state = nullptr;
    Text first = FindFiles((root + "\\*.*").c_str(), 16, &state);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(directories.count(first), 1u) << first;
    FreeBlock(first);
    // The first call let only directories through; without a filter the same search must now pass
    // over the directories still to come and report files alone.
    while (Text name = FindFiles(nullptr, &state)) {
        EXPECT_EQ(files.count(name), 1u) << name;
        FreeBlock(name);
    }
    EXPECT_EQ(state, nullptr);
}

}  // namespace
