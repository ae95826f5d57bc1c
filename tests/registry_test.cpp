// Registry values and keys deleted in the test prefix's real registry.
#include "frame/core/system.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RootCase {
    int32_t number;
    HKEY root;
    const char* name;
};

void PrintTo(const RootCase& c, std::ostream* out) {
    *out << "root " << c.number;
}

// A key of this test's own under the root, with two values, one named in
// Chinese, and a subkey that has a subkey of its own.
class DeleteRegistryItemUnder : public testing::TestWithParam<RootCase> {
protected:
    void SetUp() override {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(Root(), (base + "\\Key\\Child\\Grandchild").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        RegCloseKey(key);
        ASSERT_EQ(RegOpenKeyExA(Root(), (base + "\\Key").c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        for (const char* name : {"Value", "淺"})
            RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
        RegCloseKey(key);
    }
    void TearDown() override { RegDeleteTreeA(Root(), base.c_str()); }

    HKEY Root() const { return GetParam().root; }
    bool KeyExists(const std::string& path) const {
        HKEY key;
        if (RegOpenKeyExA(Root(), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    bool ValueExists(const std::string& key, const char* name) const {
        return RegGetValueA(Root(), key.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

    bool Delete(const std::string& path) const {
        return DeleteRegistryItem(GetParam().number, WideFrom(CP_ACP, path).c_str());
    }

    std::string base = "Software\\FrameRegistryTest-" + std::to_string(GetCurrentProcessId());
};

TEST_P(DeleteRegistryItemUnder, AValueGoesAndItsKeyStays) {
    EXPECT_TRUE(Delete(base + "\\Key\\Value"));
    EXPECT_FALSE(ValueExists(base + "\\Key", "Value"));
    EXPECT_TRUE(ValueExists(base + "\\Key", "淺"));
    EXPECT_TRUE(KeyExists(base + "\\Key"));
}

TEST_P(DeleteRegistryItemUnder, AValueNamedInChineseGoesByItsName) {
    EXPECT_TRUE(Delete(base + "\\Key\\淺"));
    EXPECT_FALSE(ValueExists(base + "\\Key", "淺"));
    EXPECT_TRUE(ValueExists(base + "\\Key", "Value"));
}

TEST_P(DeleteRegistryItemUnder, AKeyWithSubkeysStays) {
    EXPECT_FALSE(Delete(base + "\\Key\\Child"));
    EXPECT_TRUE(KeyExists(base + "\\Key\\Child\\Grandchild"));
}

TEST_P(DeleteRegistryItemUnder, KeysGoChildrenFirst) {
    EXPECT_TRUE(Delete(base + "\\Key\\Child\\Grandchild"));
    EXPECT_TRUE(Delete(base + "\\Key\\Child"));
    EXPECT_FALSE(KeyExists(base + "\\Key\\Child"));
    EXPECT_TRUE(KeyExists(base + "\\Key"));
    EXPECT_FALSE(Delete(base + "\\Key\\Child"));
}

INSTANTIATE_TEST_SUITE_P(Roots, DeleteRegistryItemUnder,
                         testing::Values(RootCase{4, HKEY_LOCAL_MACHINE, "LocalMachine"},
                                         RootCase{3, HKEY_CURRENT_USER, "CurrentUser"},
                                         RootCase{0, HKEY_CURRENT_USER, "Zero"},
                                         RootCase{9, HKEY_CURRENT_USER, "Nine"}),
                         [](const testing::TestParamInfo<RootCase>& info) { return info.param.name; });

}  // namespace
