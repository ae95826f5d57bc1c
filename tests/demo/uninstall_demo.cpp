// The main job's demonstration: a product installation as its installer
// leaves a machine, the real uninstaller started on it and 确定 clicked, and
// a report of what was there before and what is left after.
//
//   uninstall_demo <report file> <screenshot folder> [--watch]
//
// Writes the report as UTF-8 to the report file, saves screenshots before,
// during and after the uninstall into the screenshot folder, and ends with
// 0 when the uninstall removed everything of the product and nothing else,
// 1 when it did not, 2 when the demonstration could not be set up. With
// --watch it pauses where a person watching would want to look.
#include "tests/harness/polling.h"
#include "tests/harness/product_installation.h"
#include "tests/harness/product_processes.h"
#include "tests/harness/product_registry.h"
#include "tests/harness/product_shell_items.h"
#include "tests/harness/running_uninstaller.h"
#include "tests/harness/test_program.h"
#include "tests/harness/uninstaller_skin.h"
#include "uninstaller/globals.h"
#include "uninstaller/localize.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const wchar_t* const kNeighbourName = L"YgNeighbour";
const std::vector<std::string> kProductImages = {"ygplayer.exe", "ygnotify.exe"};
const int kFillerFiles = 400;
const int kFullFill = 400;

// Progress on the terminal that runs the demonstration.
void Say(const char* text) {
    fprintf(stderr, "demo: %s\n", text);
}

std::string Utf8(const std::string& ansi) {
    int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring text(wide, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &text[0], wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, &utf8[0], bytes, nullptr, nullptr);
    return utf8;
}

// The product's name as its installer named the shell items and the Run
// value on this system.
std::wstring LocalProductName() {
    LocaleId = GetSystemDefaultLCID();
    WidePath name = {};
    AppendLocalized(kProductName, &name);
    std::wstring result(name.text ? name.text : L"", name.length);
    ReleasePath(&name);
    return result;
}

// What the machine holds of the product and of others, at one moment.
struct MachineState {
    size_t files = 0;
    bool directory = false;
    size_t productRegistry = 0, otherRegistry = 0;
    size_t productShellItems = 0, otherShellItems = 0;
    size_t productProcesses = 0;
    size_t otherProcesses = 0;  // of the same names, from another folder
    size_t productListed = 0, otherListed = 0;  // installed-programs entries
    RegistryEntries others;
};

size_t CountOf(const std::vector<std::string>& present, const std::vector<std::string>& names) {
    size_t count = 0;
    for (const std::string& name : names)
        count += std::find(present.begin(), present.end(), name) != present.end();
    return count;
}

MachineState Look(const ProductInstallation& installation, const ProductRegistration& registration,
                  const InstalledProgramsEntries& listed, const ProductShellItems& shellItems,
                  const RunningProducts& products, const RunningProducts& others, const std::wstring& name) {
    MachineState state;
    state.files = installation.Files().size();
    state.directory = installation.DirectoryExists();
    RegistryEntries entries = registration.Entries();
    state.others = Without(Without(entries, std::string("HKLM\\") + kProductClassKey), MachineRunEntry(name));
    state.productRegistry = entries.size() - state.others.size();
    state.otherRegistry = state.others.size();
    state.productShellItems = shellItems.Present(name).size();
    state.otherShellItems = shellItems.Present(kNeighbourName).size();
    state.productProcesses = products.AllStillRunning().size();
    state.otherProcesses = others.AllStillRunning().size();
    std::vector<std::string> present = listed.Present();
    state.productListed = CountOf(present, InstalledProgramsEntries::Products());
    state.otherListed = CountOf(present, InstalledProgramsEntries::Others());
    return state;
}

ScreenImage Capture(const RunningUninstaller& uninstaller) {
    return CaptureScreen(uninstaller.WindowRect());
}

class Report {
public:
    void Line(const std::string& text) { lines += text + "\n"; }
    void Row(const char* what, size_t before, size_t after) {
        char row[160];
        snprintf(row, sizeof row, "  %-34s %8zu %8zu", what, before, after);
        Line(row);
    }
    bool Write(const std::string& path) const {
        FILE* file = fopen(path.c_str(), "wb");
        if (!file)
            return false;
        std::string utf8 = Utf8(lines);
        fwrite(utf8.data(), 1, utf8.size(), file);
        return fclose(file) == 0;
    }

private:
    std::string lines;
};

int Fail(const std::string& why) {
    fprintf(stderr, "demo: %s\n", why.c_str());
    return 2;
}

int Demonstrate(const std::string& reportPath, const std::string& screenshots, bool watch) {
    std::string outside = ShellFoldersOutsidePrefix();
    if (!outside.empty())
        return Fail("refused, shell items would leave the Wine prefix: " + outside);
    CreateDirectoryA(screenshots.c_str(), nullptr);
    std::wstring name = LocalProductName();

    Say("installing the product: files, DLLs, COM class, Run value, installed-programs entries, shell items, "
        "processes");
    // The folder is named as an installer working in the code page would
    // name it.
    Text localized = Localize(kProductName);
    const std::string folderName = localized;
    FreeBlock(localized);
    ProductInstallation installation(folderName, {true, false, kFillerFiles});
    if (!installation.Problem().empty())
        return Fail(installation.Problem());
    ProductRegistration registration(name, {kNeighbourName}, true);
    InstalledProgramsEntries listed(installation.Uninstaller());
    ProductShellItems shellItems(name, {kNeighbourName});
    RunningProducts products(kProductImages, installation.Directory() + "\\bin");
    RunningProducts others(kProductImages);
    if (!products.Started() || !others.Started())
        return Fail("the processes did not start");
    MachineState before = Look(installation, registration, listed, shellItems, products, others, name);

    Say("starting the uninstaller");
    RunningUninstaller uninstaller(installation.Uninstaller(), installation.Environment());
    if (!uninstaller.Shown())
        return Fail("the uninstaller showed no window");
    // Shown is not yet painted: the question is drawn a moment later.
    ScreenImage skin = SkinWithButtons();
    ScreenImage question;
    WaitUntil(
        [&] {
            question = Capture(uninstaller);
            std::string first;
            return SkinDifferences(question, skin, &first) == 0 && QuestionShown(question, skin);
        },
        5000);
    SavePng(screenshots + "\\1-question.png", question);
    if (watch)
        Sleep(2000);

    Say("clicking the confirm button");
    DWORD clickTime = GetTickCount();
    uninstaller.Click(UninstallerControl::kConfirm);
    // The moment with the most to see: the fill well on its way and a file
    // name beside it. The last capture made while the fill was partly drawn.
    ScreenImage during;
    WaitUntil(
        [&] {
            LONG fill = uninstaller.ControlRect(UninstallerControl::kProgressFill).right -
                        uninstaller.ControlRect(UninstallerControl::kProgressFill).left;
            bool partial = uninstaller.ControlVisible(UninstallerControl::kProgressFill) && fill > 0 &&
                           fill < kFullFill;
            if (partial)
                during = Capture(uninstaller);
            return !uninstaller.Running() || (partial && fill >= kFullFill / 2);
        },
        30000);
    if (!during.pixels.empty())
        SavePng(screenshots + "\\2-during.png", during);
    DWORD exitCode = uninstaller.WaitForExit(60000);
    DWORD uninstallMs = GetTickCount() - clickTime;
    SavePng(screenshots + "\\3-after.png", Capture(uninstaller));

    bool directoryGone = !installation.DirectoryExists();
    MachineState after = Look(installation, registration, listed, shellItems, products, others, name);

    Report report;
    char line[200];
    report.Line("Uninstall of " + folderName + " from " + installation.Directory());
    report.Line("");
    report.Line("                                       before    after");
    report.Row("files in the install directory", before.files, after.files);
    report.Row("install directory", before.directory, after.directory);
    report.Row("product registry entries", before.productRegistry, after.productRegistry);
    report.Row("other programs' registry entries", before.otherRegistry, after.otherRegistry);
    report.Row("installed-programs entries, product", before.productListed, after.productListed);
    report.Row("installed-programs entries, others", before.otherListed, after.otherListed);
    report.Row("product shell items", before.productShellItems, after.productShellItems);
    report.Row("other programs' shell items", before.otherShellItems, after.otherShellItems);
    report.Row("product processes", before.productProcesses, after.productProcesses);
    report.Row("same names from another folder", before.otherProcesses, after.otherProcesses);
    report.Line("");
    snprintf(line, sizeof line, "uninstaller: exit code %lu, %zu message boxes, click to exit %lu ms", exitCode,
             uninstaller.boxes.size(), uninstallMs);
    report.Line(line);
    for (const SeenMessageBox& box : uninstaller.boxes)
        report.Line("  message box \"" + box.caption + "\": " + box.text);
    for (const std::string& record : installation.UnregisterRecords()) {
        if (record.compare(0, 8, "regsvr32") == 0)
            report.Line("unregistered: " + record);
    }

    bool done = exitCode == 0 && uninstaller.boxes.empty() && directoryGone && after.files == 0 &&
                after.productRegistry == 0 && after.productShellItems == 0 && after.productProcesses == 0 &&
                after.productListed == 0 && after.others == before.others &&
                after.otherProcesses == before.otherProcesses &&
                after.otherShellItems == before.otherShellItems && after.otherListed == before.otherListed;
    report.Line("");
    report.Line(done ? "Result: the product is gone, and everything else is as it was."
                     : "Result: the uninstall did NOT do its job (see above).");
    if (!report.Write(reportPath))
        return Fail("the report could not be written to " + reportPath);
    return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Fail("usage: uninstall_demo <report file> <screenshot folder> [--watch]");
    bool watch = argc > 3 && strcmp(argv[3], "--watch") == 0;
    StartFrame(&TestProgram);
    InitializeFrame();
    return Demonstrate(argv[1], argv[2], watch);
}
