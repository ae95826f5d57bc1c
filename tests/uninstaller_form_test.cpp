// The uninstaller's compiled form as the frame reads it, against the
// window the product must show; and the progress fill's widths.
#include "frame/base/packed_data.h"
#include "frame/core/system.h"
#include "frame/ui/byte_reader.h"
#include "frame/ui/form.h"
#include "frame/ui/window_model.h"
#include "tests/harness/file_tree.h"
#include "tests/harness/held_folder.h"
#include "tests/harness/screen.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"
#include "uninstaller/artwork_sets.h"
#include "uninstaller/file_deletion.h"
#include "uninstaller/file_inventory.h"
#include "uninstaller/globals.h"
#include "uninstaller/shape_picture.h"
#include "uninstaller/uninstall_window.h"
#include "uninstaller/work_report.h"
#include "uninstaller/window_handlers.h"
#include "uninstaller/window_units.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const uint32_t kWindowKind = 0x00010001;
const uint32_t kLabelKind = 0x0001000A;
const uint32_t kButtonKind = 0x0001002D;
const uint32_t kTransLabelKind = 0x00020005;
const int32_t kHandPointer = 32649;

struct ExpectedUnit {
    uint32_t number;
    const char* name;
    uint32_t kind;
    RECT place;  // left, top, width, height
    bool visible;
    bool enabled;
    int32_t pointer;
    EventHandler click;
};

const ExpectedUnit kUnits[] = {
    {kWindowUnit, "", kWindowKind, {50, 50, 556, 334}, true, true, 0, nullptr},
    {kCloseButton, "退出安装", kButtonKind, {525, 1, 30, 22}, true, true, kHandPointer, CloseUninstaller},
    {kMinimiseButton, "最小化", kButtonKind, {492, 1, 33, 22}, true, true, kHandPointer, MinimiseUninstaller},
    {kQuestionLabel, "透明标签2", kTransLabelKind, {120, 151, 304, 32}, true, false, 0, nullptr},
    {kProgressFill, "进度条", kLabelKind, {80, 197, 50, 5}, false, true, 0, nullptr},
    {kProgressBackground, "安装进度背景", kLabelKind, {80, 197, 401, 6}, false, true, 0, nullptr},
    {kProgressText, "进度信息", kTransLabelKind, {80, 176, 400, 16}, false, true, 0, nullptr},
    {kCancelButton, "程序卸载", kButtonKind, {323, 281, 80, 28}, true, true, 0, CancelUninstall},
    {kConfirmButton, "确定按钮", kButtonKind, {431, 281, 80, 28}, true, true, 0, RunUninstall},
};

// The kind block's texts, files and pictures, in block order.
std::vector<std::string> BlockParts(const Unit& unit, uint32_t numbers) {
    ByteReader block = MakeReader(unit.kindBlock, unit.kindBlockSize);
    std::vector<std::string> parts;
    if (!SkipBytes(&block, 4 + 4 * numbers))
        return parts;
    ByteReader part;
    while (BytesLeft(&block) > 0 && ReadBlock(&block, &part))
        parts.emplace_back(reinterpret_cast<const char*>(part.at), BytesLeft(&part));
    return parts;
}

std::string Artwork(const char* name) {
    return ReadWholeFile(std::string(ARTWORK_DIR) + "/" + name);
}

class UninstallerForm : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadWindowTemplates(&ProgramForm));
        window_ = FindWindowTemplate(kUninstallerWindow);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        if (window_->loaded)
            DestroyWindow(window_->loaded[0].control);
        ReleaseWindowTemplates();
    }
    const Unit& UnitOf(uint32_t number) { return *FindUnit(window_, number); }
    WindowTemplate* window_ = nullptr;
};

// The pictures are stored compressed and expanded once, when the frame reads
// the form (the tests below compare each with its file), when the window
// takes its outline and when it puts a language's set in force: byte for
// byte the files that the artwork tool drew. (The sets' background patches
// are compared on the screen, in the per-locale window tests.)
TEST(UninstallerPictures, AreStoredCompressedAndExpandToTheDrawnFiles) {
    // Data that does not expand is a fatal error: ended at once, not a box.
    SendFatalErrorsToDebugger();
    EXPECT_GT(ProgramForm.packedSize, 0u);
    EXPECT_LT(ProgramForm.packedSize, ProgramForm.size / 4);
    EXPECT_LT(ShapePicturePackedSize, ShapePictureSize / 100);
    uint8_t* shape = ExpandPacked(ShapePicturePacked, ShapePicturePackedSize, ShapePictureSize);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(shape), ShapePictureSize) == Artwork("shape.bmp"))
        << "shape picture";
    FreeBlock(shape);
    const std::pair<const PackedPicture*, const char*> buttons[] = {
        {&TraditionalArtwork.cancel, "cancel_traditional.bmp"},
        {&TraditionalArtwork.confirm, "confirm_traditional.bmp"},
        {&EnglishArtwork.cancel, "cancel_english.bmp"},
        {&EnglishArtwork.confirm, "confirm_english.bmp"},
        // Drawn for 200 %; their backgrounds' patches are compared on the
        // screen, in the 192 dpi window tests.
        {&LargeArtworkPictures.languages[kSimplifiedArtwork].cancel, "cancel_200.bmp"},
        {&LargeArtworkPictures.languages[kSimplifiedArtwork].confirm, "confirm_200.bmp"},
        {&LargeArtworkPictures.languages[kTraditionalArtwork].cancel, "cancel_traditional_200.bmp"},
        {&LargeArtworkPictures.languages[kTraditionalArtwork].confirm, "confirm_traditional_200.bmp"},
        {&LargeArtworkPictures.languages[kEnglishArtwork].cancel, "cancel_english_200.bmp"},
        {&LargeArtworkPictures.languages[kEnglishArtwork].confirm, "confirm_english_200.bmp"},
        {&LargeArtworkPictures.close, "close_200.bmp"},
        {&LargeArtworkPictures.closeOver, "close_over_200.bmp"},
        {&LargeArtworkPictures.minimise, "minimise_200.bmp"},
        {&LargeArtworkPictures.progressBackground, "progress_background_200.bmp"},
        {&LargeArtworkPictures.progressFill, "progress_fill_200.bmp"},
    };
    for (auto [picture, file] : buttons) {
        uint8_t* bytes = ExpandPacked(picture->bytes, picture->packedSize, picture->size);
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(bytes), picture->size) == Artwork(file)) << file;
        FreeBlock(bytes);
    }
}

TEST_F(UninstallerForm, HoldsTheWindowAndItsControlsInStackingOrder) {
    ASSERT_EQ(window_->unitCount, static_cast<int32_t>(sizeof kUnits / sizeof kUnits[0]));
    for (int32_t i = 0; i < window_->unitCount; i++) {
        const Unit& unit = window_->units[i];
        const ExpectedUnit& expected = kUnits[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(unit.number, expected.number);
        EXPECT_STREQ(unit.name, expected.name);
        EXPECT_EQ(unit.kindNumber, expected.kind);
        EXPECT_EQ(unit.left, expected.place.left);
        EXPECT_EQ(unit.top, expected.place.top);
        EXPECT_EQ(unit.width, expected.place.right);
        EXPECT_EQ(unit.height, expected.place.bottom);
        EXPECT_EQ((unit.flags & kUnitVisible) != 0, expected.visible);
        EXPECT_EQ((unit.flags & kUnitDisabled) == 0, expected.enabled);
        EXPECT_EQ(unit.pointer, expected.pointer);
        EXPECT_EQ(unit.container, 0u);
        EXPECT_STREQ(unit.tag, "");
        if (i == 0) {
            ASSERT_EQ(unit.eventCount, 2);
            EXPECT_EQ(unit.events[0].event, kWindowCreatedEvent);
            EXPECT_EQ(unit.events[0].handler, &InitUninstallerWindow);
            EXPECT_EQ(unit.events[1].event, kWindowNotifiedEvent);
            EXPECT_EQ(unit.events[1].handler, &ShowUninstallProgress);
        } else if (expected.click) {
            ASSERT_EQ(unit.eventCount, 1);
            EXPECT_EQ(unit.events[0].event, 0);
            EXPECT_EQ(unit.events[0].handler, expected.click);
        } else {
            EXPECT_EQ(unit.eventCount, 0);
        }
    }
}

TEST_F(UninstallerForm, GivesTheWindowItsLookAndBehaviour) {
    ASSERT_TRUE(CreateFormWindow(kUninstallerWindow));
    struct Property {
        int32_t number;
        int32_t value;
    };
    const Property kProperties[] = {
        {9, 0},   // no border
        {12, 1},  // tiled picture
        {10, static_cast<int32_t>(0xFF000000)},  // default background colour
        {14, 0}, {15, 1}, {16, 0}, {17, 0},  // silence; control box, no maximise or minimise button
        {18, 1},  // centred
        {19, 1}, {21, 0}, {22, 1}, {23, 0}, {25, 0},  // movable; Esc closes; no help
        {26, 1}, {27, 1}, {28, 0}, {29, 0}, {30, 0},  // in taskbar; drag anywhere; rectangle; not topmost
    };
    for (const Property& property : kProperties)
        EXPECT_EQ(ReadProperty(kUninstallerWindow, kWindowUnit, property.number), property.value)
            << "property " << property.number;

    // class name, picture, icon, sound, title, help file
    std::vector<std::string> parts = BlockParts(window_->units[0], 18);
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_EQ(parts[0], "");
    EXPECT_TRUE(parts[1] == Artwork("background.bmp")) << "background picture";
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(parts[3], "");
    EXPECT_EQ(parts[4], "");  // the title, written at start
    EXPECT_EQ(parts[5], "");
}

TEST_F(UninstallerForm, SkinsThePictureButtons) {
    struct Pictures {
        uint32_t button;
        const char* normal;
        const char* mouseOver;
        uint32_t isDefault;
    };
    const Pictures kButtons[] = {
        {kCloseButton, "close.bmp", "close_over.bmp", 0},
        {kMinimiseButton, "minimise.bmp", nullptr, 0},
        {kCancelButton, "cancel.bmp", nullptr, 0},
        {kConfirmButton, "confirm.bmp", nullptr, 1},
    };
    for (const Pictures& expected : kButtons) {
        const Unit& unit = UnitOf(expected.button);
        SCOPED_TRACE(unit.name);
        ByteReader block = MakeReader(unit.kindBlock, unit.kindBlockSize);
        uint32_t version, type, selected, transparent, isDefault;
        ASSERT_TRUE(ReadU32(&block, &version) && ReadU32(&block, &type) && ReadU32(&block, &selected) &&
                    ReadU32(&block, &transparent) && ReadU32(&block, &isDefault));
        EXPECT_EQ(type, 0u);  // a push button
        EXPECT_EQ(transparent, 0xFF000000u);  // none: the full rectangle
        // The confirm button has the focus as the window opens.
        EXPECT_EQ(isDefault, expected.isDefault);
        // Cancel and confirm are in the Tab order, the title bar's buttons not.
        EXPECT_EQ((unit.flags & kUnitTabStop) != 0, expected.button == kCancelButton || expected.button == kConfirmButton);
        std::vector<std::string> parts = BlockParts(unit, 4);
        // The caption comes localised from the program as the window opens.
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_EQ(parts[4], "");
        EXPECT_TRUE(parts[0] == Artwork(expected.normal)) << expected.normal;
        EXPECT_TRUE(parts[1] == (expected.mouseOver ? Artwork(expected.mouseOver) : "")) << "mouse-over picture";
        EXPECT_TRUE(parts[2].empty() && parts[3].empty()) << "pressed and disabled show the normal picture";
    }
}

TEST_F(UninstallerForm, TilesTheProgressPictures) {
    ASSERT_TRUE(CreateFormWindow(kUninstallerWindow));
    const struct {
        uint32_t label;
        const char* picture;
    } kLabels[] = {{kProgressFill, "progress_fill.bmp"}, {kProgressBackground, "progress_background.bmp"}};
    for (const auto& expected : kLabels) {
        SCOPED_TRACE(UnitOf(expected.label).name);
        EXPECT_EQ(ReadProperty(kUninstallerWindow, expected.label, 19), 1);  // tiled
        EXPECT_EQ(ReadProperty(kUninstallerWindow, expected.label, 10), 0);  // no border
        // font, picture, text, data source and column
        std::vector<std::string> parts = BlockParts(UnitOf(expected.label), 16);
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_TRUE(parts[1] == Artwork(expected.picture)) << expected.picture;
        EXPECT_EQ(parts[2], "");
    }
}

TEST_F(UninstallerForm, WritesTheTextsInWhite) {
    ASSERT_TRUE(CreateFormWindow(kUninstallerWindow));
    for (uint32_t label : {kQuestionLabel, kProgressText}) {
        EXPECT_EQ(ReadProperty(kUninstallerWindow, label, 11), 0xFFFFFF);  // white
        EXPECT_EQ(ReadProperty(kUninstallerWindow, label, 9), 0);           // no effect
        EXPECT_EQ(ReadProperty(kUninstallerWindow, label, 13), 0);          // one line
        EXPECT_EQ(ReadProperty(kUninstallerWindow, label, 14), 1);          // middle
    }
    EXPECT_EQ(ReadProperty(kUninstallerWindow, kQuestionLabel, 12), 1);  // centred
    EXPECT_EQ(ReadProperty(kUninstallerWindow, kProgressText, 12), 0);   // left

    std::vector<std::string> question = BlockParts(UnitOf(kQuestionLabel), 5);
    ASSERT_EQ(question.size(), 2u);
    ASSERT_EQ(question[0].size(), sizeof(LOGFONTA));
    LOGFONTA font;
    memcpy(&font, question[0].data(), sizeof font);
    EXPECT_STREQ(font.lfFaceName, "宋体");
    EXPECT_EQ(font.lfHeight, -16);  // a character height of 16 pixels
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
    EXPECT_EQ(question[1], "");  // written at start

    std::vector<std::string> file = BlockParts(UnitOf(kProgressText), 5);
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0], "");  // the system's default GUI font
    EXPECT_EQ(file[1], "");
}

// The fill's width after each file: 4 pixels per percent of trunc(i x q).
TEST_F(UninstallerForm, GrowsTheFillFourPixelsAPercent) {
    ASSERT_TRUE(CreateFormWindow(kUninstallerWindow));
    auto widthAfter = [](int32_t file, int32_t count) {
        SetProgress(FileProgress(file, count));
        return ReadProperty(kUninstallerWindow, kProgressFill, kPropertyWidth);
    };
    for (int32_t file = 1; file <= 9; file++)
        EXPECT_EQ(widthAfter(file, 1000), 0) << "file " << file;
    EXPECT_EQ(widthAfter(10, 1000), 4);
    EXPECT_EQ(widthAfter(1000, 1000), 400);
    // Where 100 / count rounds down, the last file shows 99 percent.
    for (int32_t count : {97, 161, 167, 193, 194, 195, 199})
        EXPECT_EQ(widthAfter(count, count), 396) << count << " files";
    for (int32_t count = 1; count <= 96; count++)
        EXPECT_EQ(widthAfter(count, count), 400) << count << " files";
}

// However fast the files go, and the names are drawn far less often than
// they come, the loop ends with the last file's path and the full fill on
// the screen: what a full repaint of the window then draws.
TEST_F(UninstallerForm, DeletionEndsShowingTheLastFileAndTheFullFill) {
    std::string root = MakeTempDirectory("deletion");
    std::vector<std::string> entries = {"a\\", "b\\"};
    for (int i = 0; i < 150; i++) {
        entries.push_back("a\\file" + std::to_string(i) + ".dat");
        entries.push_back("b\\file" + std::to_string(i) + ".dat");
    }
    MakeFileTree(root, entries);
    ASSERT_TRUE(CreateFormWindow(kUninstallerWindow));
    for (uint32_t unit : {kProgressBackground, kProgressFill, kProgressText})
        WriteProperty(kUninstallerWindow, unit, kPropertyVisible, 1);
    WriteProperty(kUninstallerWindow, kQuestionLabel, kPropertyVisible, 0);
    HWND window = window_->loaded[0].control;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    ASSERT_TRUE(HoldInstallFolder(WideFrom(CP_ACP, root), L"uninstaller.exe"));
    CollectFiles(&FileList);
    int32_t count = InventoryCount(&FileList);
    ASSERT_EQ(count, 300);
    int32_t name;
    HANDLE folder;
    std::string last = WideTo(CP_ACP, InventoryFile(&FileList, count, &name, &folder));
    StartWorkReport(NotifierOf(kUninstallerWindow));
    DeleteListedFiles();
    // The window shows what the work reported when it reads its messages.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
    RECT rect;
    GetWindowRect(window, &rect);
    ScreenImage shown = CaptureScreen(rect);

    char text[MAX_PATH] = {};
    GetWindowTextA(FindUnit(window_, kProgressText)->control, text, sizeof text);
    EXPECT_EQ(text, last);
    EXPECT_EQ(ReadProperty(kUninstallerWindow, kProgressFill, kPropertyWidth), 400);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ScreenImage repainted = CaptureScreen(rect);

    size_t unlike = 0;
    for (size_t i = 0; i < shown.pixels.size() && i < repainted.pixels.size(); i++)
        unlike += shown.pixels[i] != repainted.pixels[i];
    EXPECT_EQ(unlike, 0u) << "pixels unlike a full repaint";
    EXPECT_FALSE(PathExists(root + "\\" + last));

    ReleaseInventory(&FileList);
    ReleaseInstallFolder();
    RemoveTree(root);
}

}  // namespace
