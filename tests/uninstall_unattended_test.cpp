// The unattended uninstall as administrators and deployment tools run it:
// the log where its path says, quoted as they quote it and relative to where
// they started the program, on any code page; a product DLL whose
// unregistration never returns; and a run stopped after the last listed
// file, then run again.
#include "tests/harness/file_tree.h"
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/product_processes.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

namespace {

const wchar_t* const kProductName = L"\x67DA\x5149\x89C6\x542C";  // 柚光视听

std::string ReadWideNamedFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// A command line as an administrator types it after the program's path,
// the folder it is typed in (empty: the install directory), and where the
// log must be.
struct LogPlace {
    const wchar_t* arguments;
    const char* startDirectory;
    const wchar_t* log;
};

void PrintTo(const LogPlace& place, std::ostream* out) {
    *out << testing::PrintToString(std::wstring(place.arguments));
}

class LogPlaces : public testing::TestWithParam<LogPlace> {
protected:
    void SetUp() override {
        ASSERT_EQ(installation.Problem(), "");
        for (const char* folder : kFolders)
            CreateDirectoryA(folder, nullptr);
        DeleteFileW(GetParam().log);
        files = installation.Files();
    }
    void TearDown() override {
        DeleteFileW(GetParam().log);
        for (const char* folder : kFolders)
            RemoveDirectoryA(folder);
    }

    static constexpr const char* kFolders[] = {"C:\\My Logs", "C:\\work"};
    // No product in it: the run ends at its installation check, with 2.
    ProductInstallation installation{"Youguang Logs", {false, false, 0}};
    std::set<std::string> files;
};

TEST_P(LogPlaces, TheLogIsWhereItsPathSays) {
    const LogPlace& place = GetParam();
    std::wstring line = L"\"" + WideFrom(CP_ACP, installation.Uninstaller()) + L"\" " + place.arguments;
    std::string start = place.startDirectory ? place.startDirectory : installation.Directory();
    UnattendedRun run = RunUnattended(line, start, installation.Environment(), 20000);

    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.windowSeen);
    std::string log = ReadWideNamedFile(place.log);
    EXPECT_NE(log.find("installation check: npygplug.dll missing: nothing was changed"), std::string::npos) << log;
    EXPECT_NE(log.find("exit code: 2\r\n"), std::string::npos) << log;
    EXPECT_EQ(installation.Files(), files) << "the log went into the install directory";
}

// Quotes where deployment tools put them, a switch in small letters, a path
// relative to the folder the program was started from (not its own, which
// it removes), and on code page 1252 a letter above 0x7F before the blank
// that separates /S.
INSTANTIATE_TEST_SUITE_P(Typed, LogPlaces, testing::Values(
    LogPlace{L"/LOG=\"C:\\My Logs\\u.log\" /S", nullptr, L"C:\\My Logs\\u.log"},
    LogPlace{L"\"/LOG=C:\\My Logs\\u.log\" /S", nullptr, L"C:\\My Logs\\u.log"},
    LogPlace{L"/log=\"C:\\My Logs\\u.log\" /s", nullptr, L"C:\\My Logs\\u.log"},
    LogPlace{L"/LOG=u.log /S", "C:\\work", L"C:\\work\\u.log"},
    LogPlace{L"/LOG=C:\\work\\\x00E9 /S", nullptr, L"C:\\work\\\x00E9"}));

// npygplug.dll's unregistration never returns: regsvr32 is stopped after
// its time, the log names the DLL, the uninstall goes on to its end, and
// the run ends with the code for an unregistration that did not complete.
TEST(UnfinishedUnregistration, TheUninstallFinishesWithinTheBoundAndEndsWithSix) {
    ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
    ProductInstallation installation("柚光 挂起", {true, false, 0});
    ASSERT_EQ(installation.Problem(), "");
    ProductRegistration registration(kProductName, {}, true);
    RegistryEntries before = registration.Entries();
    ProductShellItems shellItems(kProductName, {});
    InstalledProgramsEntries listed(installation.Uninstaller());
    TempDirectory logFolder("log");
    std::string logFile = logFolder / "u.log";
    std::vector<std::string> environment = installation.Environment();
    environment.push_back("UNREGISTER_HANG=npygplug.dll");

    DWORD start = GetTickCount();
    UnattendedRun run = RunUnattended(Quoted(installation.Uninstaller()) + " /S /LOG=" + logFile,
                                      installation.Directory(), environment, 120000);
    DWORD elapsed = GetTickCount() - start;
    std::set<std::string> filesLeft = installation.Files();
    // A regsvr32 left waiting would hold the test's end.
    std::vector<DWORD> leftRunning = ChildProcessIds(run.id, "regsvr32.exe");
    for (DWORD id : leftRunning) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }

    EXPECT_EQ(run.exitCode, 6u);
    EXPECT_FALSE(run.windowSeen);
    // It waited its 30 s for the DLL; the run's own bound, above, is what
    // ends one that would wait on.
    EXPECT_GE(elapsed, 30000u);
    EXPECT_EQ(leftRunning, std::vector<DWORD>{}) << "a regsvr32 was left running";
    std::string log = ReadWholeFile(logFile);
    const std::string dir = WideTo(CP_UTF8, WideFrom(CP_ACP, installation.Directory()));
    for (const std::string& line : {
             "regsvr32 /s /u \"" + dir + "\\\\npygplug.dll\": still running after 30 s, stopped: the "
             "unregistration of npygplug.dll did not complete\r\n",
             "regsvr32 /s /u \"" + dir + "\\\\ygctl.dll\": exit code 0\r\n",
             std::string("exit code: 6\r\n")})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

    // The rest went as always, the install directory with it.
    EXPECT_EQ(filesLeft, std::set<std::string>{});
    EXPECT_EQ(registration.Entries(),
              Without(Without(before, std::string("HKLM\\") + kProductClassKey), MachineRunEntry(kProductName)));
    EXPECT_EQ(shellItems.Present(kProductName), std::vector<std::string>{});
    EXPECT_EQ(listed.Present(), InstalledProgramsEntries::Others());
    EXPECT_FALSE(installation.DirectoryExists()) << installation.Directory();
}

std::string ProgramsFolder() {
    char path[MAX_PATH] = {};
    return SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, FALSE) ? path : "";
}

// None of the files is there any more; looked at by name, which is quick.
bool AllGone(const std::string& directory, const std::set<std::string>& files) {
    for (const std::string& file : files) {
        if (GetFileAttributesA((directory + "\\" + file).c_str()) != INVALID_FILE_ATTRIBUTES)
            return false;
    }
    return true;
}

// Stopped after the last listed file, as a restart or a deployment tool's
// time-out may stop it, the uninstall leaves the marker and the entries in
// the list of installed programs: a second run finds the installation,
// ends with 0 and removes them. The product's start-menu folder holds many
// items here, so that its removal, which comes after the last listed file
// and before the entries and the marker, lasts long enough to stop the run
// in it.
TEST(UninstallStopped, AfterTheLastListedFileASecondRunEndsWithZeroAndRemovesTheEntries) {
    ASSERT_EQ(ShellFoldersOutsidePrefix(), "");
    ProductInstallation installation("柚光 中断", {true, false, 0});
    ASSERT_EQ(installation.Problem(), "");
    ProductShellItems shellItems(kProductName, {});
    std::string menuFolder = ProgramsFolder() + "\\" + WideTo(CP_ACP, kProductName);
    ASSERT_TRUE(PathExists(menuFolder));
    for (int i = 0; i < 3000; i++)
        WriteWholeFile(menuFolder + "\\item" + std::to_string(i) + ".lnk", "");
    InstalledProgramsEntries listed(installation.Uninstaller());
    std::vector<std::string> every = listed.Present();
    // Those that go before the marker; the uninstaller's own file stays.
    std::set<std::string> listedFiles = installation.Files();
    listedFiles.erase(kUninstallerFile);
    listedFiles.erase("npygplug.dll");

    Child first = StartDetachedChild(Quoted(installation.Uninstaller()) + " /S", installation.Directory(),
                                     installation.Environment());
    ASSERT_TRUE(first.process);
    bool reached = false;
    for (DWORD start = GetTickCount(); !reached && GetTickCount() - start < 60000;)
        reached = AllGone(installation.Directory(), listedFiles) || WaitForSingleObject(first.process, 0) != WAIT_TIMEOUT;
    TerminateProcess(first.process, 1);
    WaitForSingleObject(first.process, 10000);
    CloseChild(first);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(PathExists(installation.Directory() + "\\npygplug.dll")) << "the marker went before the rest";
    EXPECT_EQ(listed.Present(), every) << "the run was stopped too late";

    UnattendedRun second =
        RunUnattended(Quoted(installation.Uninstaller()) + " /S", installation.Directory(), installation.Environment());
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_FALSE(second.windowSeen);
    EXPECT_EQ(listed.Present(), InstalledProgramsEntries::Others());
    EXPECT_EQ(shellItems.Present(kProductName), std::vector<std::string>{});
    EXPECT_FALSE(installation.DirectoryExists()) << installation.Directory();
}

}  // namespace
