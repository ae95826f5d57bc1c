// The opener end to end: started with exact command lines, it hands its
// first argument to the real shell, which starts the program registered for
// the file type: a recording stand-in.
#include "tests/harness/child_process.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kExtension = ".ygopen";
const char* const kFileType = "YgOpenerTest.Document";

void SetDefaultValue(const std::string& key, const std::string& value) {
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                              nullptr), ERROR_SUCCESS);
    RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

// Every file of the test type (registered for the machine: Wine's classes
// root does not take the user's own classes) opens with the recorder, which is handed the
// file's path as its one quoted argument. The type's default verb is another
// one, whose command hands the recorder "/play" first: a shell asked for
// anything but "open" starts nothing or that.
class OpenerEndToEnd : public testing::Test {
protected:
    static void SetUpTestSuite() {
        SetDefaultValue(kExtension, kFileType);
        std::string recorder = TestProgramDirectory() + "\\recorder.exe";
        std::string shell = std::string(kFileType) + "\\shell";
        SetDefaultValue(shell, "play");
        SetDefaultValue(shell + "\\play\\command", Quoted(recorder) + " /play \"%1\"");
        SetDefaultValue(shell + "\\open\\command", Quoted(recorder) + " \"%1\"");
    }

    static void TearDownTestSuite() {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kExtension);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kFileType);
    }

    void SetUp() override {
        programDirectory = base + "\\program";
        otherDirectory = base + "\\elsewhere";
        CreateDirectoryA(programDirectory.c_str(), nullptr);
        CreateDirectoryA(otherDirectory.c_str(), nullptr);
        opener = programDirectory + "\\opener.exe";
        CopyFileA((TestProgramDirectory() + "\\opener.exe").c_str(), opener.c_str(), FALSE);
        record = base + "\\record.txt";
    }

    std::string MakeFile(const std::string& relativePath) {
        std::string path = base + "\\" + relativePath;
        WriteWholeFile(path, "x");
        return path;
    }

    // Runs the opener with the arguments written after its quoted path, from
    // directory, and returns its exit code.
    DWORD RunOpener(const std::string& arguments, const std::string& directory = "") {
        std::string line = Quoted(opener) + (arguments.empty() ? "" : " " + arguments);
        ChildOutcome outcome =
            RunChildAnsweringBoxes(line, directory.empty() ? otherDirectory : directory,
                                   {"RECORD_FILE=" + record});
        return outcome.exitCode;
    }

    // The recorder's lines (its command line, its current directory in UTF-8,
    // how it was asked to show), waiting a while for the program the shell
    // started to write them.
    std::vector<std::string> Recorded(DWORD waitMs = 5000) {
        for (DWORD waited = 0;; waited += 50) {
            std::string text = ReadWholeFile(record);
            std::vector<std::string> lines;
            size_t start = 0;
            for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
                lines.push_back(text.substr(start, end - start));
            if (lines.size() >= 3 || waited >= waitMs)
                return lines;
            Sleep(50);
        }
    }

    // The recorder's command line for path, in UTF-8 as it writes it.
    std::string RecorderLine(const std::string& path) {
        return Utf8(Quoted(TestProgramDirectory() + "\\recorder.exe") + " " + Quoted(path));
    }

    static std::string Utf8(const std::string& text) { return WideTo(CP_UTF8, WideFrom(CP_ACP, text)); }

    TempDirectory scratch{"opener"};
    std::string base = scratch.path;
    std::string programDirectory, otherDirectory, opener, record;
};

}  // namespace

TEST_F(OpenerEndToEnd, AQuotedPathWithSpacesArrivesWholeWithoutQuotes) {
    CreateDirectoryA((base + "\\my docs").c_str(), nullptr);
    std::string path = MakeFile("my docs\\a b.ygopen");
    EXPECT_EQ(RunOpener(Quoted(path)), 0u);
    std::vector<std::string> lines = Recorded();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], RecorderLine(path));
}

TEST_F(OpenerEndToEnd, AnUnquotedPathWithSpacesOpensOnlyItsFirstWord) {
    std::string first = MakeFile("a.ygopen");
    MakeFile("a.ygopen b.ygopen");
    EXPECT_EQ(RunOpener(first + " b.ygopen"), 0u);
    std::vector<std::string> lines = Recorded();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], RecorderLine(first));
}

TEST_F(OpenerEndToEnd, ARelativeArgumentResolvesAgainstTheOpenersDirectory) {
    MakeFile("program\\relative.ygopen");
    EXPECT_EQ(RunOpener("relative.ygopen", otherDirectory), 0u);
    std::vector<std::string> lines = Recorded();
    ASSERT_EQ(lines.size(), 3u);
    // Handed over as written; the shell found it in the opener's own
    // directory, which was current.
    EXPECT_EQ(lines[0], RecorderLine(programDirectory + "\\relative.ygopen"));
    EXPECT_EQ(lines[1], Utf8(programDirectory));
}

// The shell runs the type's "open" command, not its default verb's, and
// asks the program it starts to show its window normally.
TEST_F(OpenerEndToEnd, TheShellOpensWithTheVerbOpenAndShowsTheProgram) {
    std::string path = MakeFile("verb.ygopen");
    EXPECT_EQ(RunOpener(Quoted(path)), 0u);
    std::vector<std::string> lines = Recorded();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], RecorderLine(path));
    EXPECT_EQ(lines[2], "show " + std::to_string(SW_SHOW));
}

// Started as the desktop starts programs, through the wide API, with a name
// that code page 936 cannot hold: the program the shell starts gets that
// very name.
TEST_F(OpenerEndToEnd, ANameTheCodePageCannotHoldArrivesWhole) {
    ASSERT_EQ(GetACP(), 936u);
    std::wstring path = WideFrom(CP_ACP, base) + L"\\한국어 ő.ygopen";
    ASSERT_NE(WideFrom(CP_ACP, WideTo(CP_ACP, path)), path);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    std::wstring line = L"\"" + WideFrom(CP_ACP, opener) + L"\" \"" + path + L"\"";
    Child child = StartWideChild(line, otherDirectory, {"RECORD_FILE=" + record});
    ASSERT_NE(child.process, nullptr);
    EXPECT_EQ(WaitChild(child, 20000), 0u);
    CloseChild(child);
    std::vector<std::string> lines = Recorded();
    DeleteFileW(path.c_str());  // the scratch directory's tidy-up reads names through the code page
    ASSERT_EQ(lines.size(), 3u);
    std::wstring recorder = WideFrom(CP_ACP, TestProgramDirectory() + "\\recorder.exe");
    EXPECT_EQ(lines[0], WideTo(CP_UTF8, L"\"" + recorder + L"\" \"" + path + L"\""));
}

struct NothingCase {
    const char* name;
    const char* arguments;
};

class OpenerOpensNothing : public OpenerEndToEnd, public testing::WithParamInterface<NothingCase> {};

// Nothing named: nothing asked of the shell, and no refusal.
TEST_P(OpenerOpensNothing, AndEndsWithZero) {
    std::string present = MakeFile("present.ygopen");
    std::string arguments = GetParam().arguments;
    size_t at = arguments.find("PRESENT");
    if (at != std::string::npos)
        arguments.replace(at, 7, present);
    EXPECT_EQ(RunOpener(arguments), 0u);
    // Positive cases show the recorder writing within a fraction of this.
    EXPECT_TRUE(Recorded(1500).empty());
}

INSTANTIATE_TEST_SUITE_P(Arguments, OpenerOpensNothing, testing::Values(
    NothingCase{"NoArgument", ""},
    NothingCase{"EmptyFirstArgument", "\"\" PRESENT"}),
    [](const testing::TestParamInfo<NothingCase>& info) { return std::string(info.param.name); });

// What the opener's process did with windows, seen by a hook on it from its
// first instruction: the frame's own window created, any window shown (the
// frame's, an error box, a dialog asking for a program).
namespace {
struct WindowEvents {
    int created = 0;
    int shown = 0;
};
WindowEvents seen;

void CALLBACK CountWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (object != OBJID_WINDOW || !window)
        return;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (event == EVENT_OBJECT_CREATE && std::string(className) == "WTWindow")
        seen.created++;
    if (event == EVENT_OBJECT_SHOW)
        seen.shown++;
}
}  // namespace

class OpenerWatched : public OpenerEndToEnd {
protected:
    // Runs the opener on the quoted path as RunOpener does, hooked; its exit
    // code.
    DWORD RunWatched(const std::string& path) {
        Child child = StartSuspendedChild(Quoted(opener) + " " + Quoted(path), otherDirectory,
                                          {"RECORD_FILE=" + record});
        if (!child.process)
            return kStillRunning;
        seen = WindowEvents();
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, CountWindowEvent,
                                             child.id, 0, WINEVENT_OUTOFCONTEXT);
        ResumeChild(child);
        DWORD start = GetTickCount();
        while (MsgWaitForMultipleObjects(1, &child.process, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1 &&
               GetTickCount() - start < 10000) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        if (hook)
            UnhookWinEvent(hook);
        else
            seen.created = -1;
        DWORD code = WaitChild(child, 5000);
        CloseChild(child);
        return code;
    }
};

// The window is created hidden and the program ends inside its created
// event.
TEST_F(OpenerWatched, ItsWindowNeverBecomesVisible) {
    std::string path = MakeFile("shown.ygopen");
    EXPECT_EQ(RunWatched(path), 0u);
    EXPECT_EQ(seen.created, 1);
    EXPECT_EQ(seen.shown, 0);
    EXPECT_EQ(Recorded().size(), 3u);
}

struct RefusalCase {
    const char* name;
    const char* file;  // made in the scratch folder unless null
    const char* argument;
};

class OpenerRefused : public OpenerWatched, public testing::WithParamInterface<RefusalCase> {};

// A file the shell cannot open ends the opener with 1, and nothing shows:
// no window, no box, no dialog asking for a program.
TEST_P(OpenerRefused, EndsWithOneAndShowsNothing) {
    const RefusalCase& c = GetParam();
    if (c.file)
        MakeFile(c.file);
    EXPECT_EQ(RunWatched(base + "\\" + c.argument), 1u);
    EXPECT_EQ(seen.created, 1);
    EXPECT_EQ(seen.shown, 0);
    EXPECT_TRUE(Recorded(1500).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, OpenerRefused, testing::Values(
    RefusalCase{"NoProgramForItsType", "plain.ygnothing", "plain.ygnothing"},
    RefusalCase{"MissingFile", nullptr, "missing.ygopen"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });
