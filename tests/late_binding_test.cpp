// Late-bound system functions, called inside the test program.
#include "frame/core/frame.h"
#include "frame/core/frame_state.h"
#include "tests/harness/test_program.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

TEST(LateBinding, ANamedLibraryWithoutExtensionBinds) {
    LateBoundEntry& entry = TestFunctions[kTestGetSystemDefaultLCID];
    LCID locale = CallSystemFunction<decltype(&GetSystemDefaultLCID)>(entry);
    EXPECT_EQ(locale, GetSystemDefaultLCID());
    EXPECT_EQ(entry.module, GetModuleHandleA("kernel32.dll"));
}

TEST(LateBinding, ArgumentsAndResultPassUnchanged) {
    EXPECT_EQ(CallSystemFunction<decltype(&lstrlenA)>(TestFunctions[kTestLstrlenA], "hello"), 5);
    EXPECT_EQ(CallSystemFunction<decltype(&StrCmpNIA)>(TestFunctions[kTestStrCmpNIA], "YGPLAYER.EXE",
                                                        "ygplayer.exe", 12), 0);
    EXPECT_NE(CallSystemFunction<decltype(&StrCmpNIA)>(TestFunctions[kTestStrCmpNIA], "ygdesk.exe",
                                                        "ygdesk2.exe", 10), 0);
}

TEST(LateBinding, TheDefaultLibrariesAreSearchedInOrder) {
    // Unbound, so that both are searched for here, whatever ran before.
    ReleaseLateBoundLibraries();
    // Mpr.dll, the fifth default library, lacks StrCmpNIA: the search loads
    // it, looks and must release it again, which shows only if nothing else
    // holds it.
    ASSERT_EQ(GetModuleHandleA("mpr.dll"), nullptr)
        << "mpr.dll is loaded before the search: something, an earlier search perhaps, holds it";
    LateBoundEntry& first = TestFunctions[kTestLstrlenA];
    CallSystemFunction<decltype(&lstrlenA)>(first, "");
    EXPECT_EQ(first.module, GetModuleHandleA("kernel32.dll"));
    LateBoundEntry& last = TestFunctions[kTestStrCmpNIA];
    CallSystemFunction<decltype(&StrCmpNIA)>(last, "a", "a", 1);
    EXPECT_EQ(last.module, GetModuleHandleA("shell32.dll"));
    EXPECT_EQ(GetModuleHandleA("mpr.dll"), nullptr);
}

TEST(LateBinding, BindsOnceAndHoldsOneReferenceUntilTheEnd) {
    ASSERT_EQ(GetModuleHandleA(kUnloadedLibrary), nullptr) << "the fixture library is loaded already";
    LateBoundEntry& entry = TestFunctions[kTestUnloadedLibrary];
    EXPECT_EQ(entry.address, nullptr);
    BindSystemFunction(&entry);
    HMODULE module = entry.module;
    FARPROC address = entry.address;
    EXPECT_EQ(module, GetModuleHandleA(kUnloadedLibrary));
    BindSystemFunction(&entry);
    EXPECT_EQ(entry.module, module);
    EXPECT_EQ(entry.address, address);
    // One release by the exit tidy-up unloads it: it was loaded once only.
    ReleaseLateBoundLibraries();
    EXPECT_EQ(GetModuleHandleA(kUnloadedLibrary), nullptr);
    EXPECT_EQ(entry.address, nullptr);
    EXPECT_EQ(entry.module, nullptr);
}
