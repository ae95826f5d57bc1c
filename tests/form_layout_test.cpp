// The form layout's one source (tools/form_layout.py) against what the frame
// makes of it: a form that gives every property of every kind a value of its
// own (tests/forms/every_property.form), compiled by the form compiler, read
// by the frame and created, and every value found again under its own
// property number, and each unit's own fields (place, size, flags, pointer,
// tag) found again. A field that the compiler writes in one place of a kind
// block or a unit record and the frame reads from another shows here.
#include "frame/ui/control_kind.h"
#include "frame/ui/form.h"
#include "frame/ui/kind_layouts.h"
#include "frame/ui/window.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Holds the values of the test form in one table, ExpectedUnits, and checks them at three stages.
// The first test compares the table with the kinds' property ranges, the second reads the units
// and their kind blocks from the loaded templates without creating a window, and the third creates
// the window and asks for the values through ReadProperty and the Windows API. The fixture loads
// the templates before each of the last two tests and releases them afterwards. The handlers share
// the string LayoutEvents, which the fixture empties first, so it shows what one test alone has
// raised.
std::string LayoutEvents;

// The form's handlers, under the names it binds.
void LayoutCreated() { LayoutEvents += "C"; }
// Each handler adds a letter of its own, so the string tells which handlers ran and in what order.
// They stand outside the unnamed namespace because a name inside it could not be linked to from
// another source file.
void LayoutMayClose() { LayoutEvents += "M"; }
void LayoutFirstLoad() { LayoutEvents += "1"; }
void LayoutSecondLoad() { LayoutEvents += "2"; }
void LayoutClicked() { LayoutEvents += "K"; }

namespace {

// kWindow finds the template as a whole; inside that template the window is itself a unit, under
// kWindowUnit. The other three numbers find the controls. All of them must agree with the numbers
// in the form.
const uint32_t kWindow = 0x52010002;
const uint32_t kButton = 0x16010011;
const uint32_t kLabel = 0x16010012;
const uint32_t kTransLabel = 0x16010013;

struct NumberValue {
    int32_t property;
    int32_t value;
};

// A text (in GBK, as the program holds it), a file of the test pictures, or a
// font.
struct BlockValue {
    int32_t property;
    // One of text, picture and fontFace is set and the other two are null. ExpectBlock relies on
    // that: it tests text, then picture, and takes whatever is left for a font.
    const char* text;
    const char* picture;
    const char* fontFace;
    int32_t fontHeight;
    int32_t fontWeight;
    bool fontItalic;
};

BlockValue Text(int32_t property, const char* text) {
    return {property, text, nullptr, nullptr, 0, 0, false};
}

BlockValue PictureFile(int32_t property, const char* file) {
    return {property, nullptr, file, nullptr, 0, 0, false};
}

BlockValue Font(int32_t property, const char* face, int32_t height, int32_t weight, bool italic) {
    return {property, nullptr, nullptr, face, height, weight, italic};
}

struct EventValue {
    int32_t event;
    EventHandler handler;
};

struct CommonValues {
    int32_t left, top, width, height;
    bool visible, disabled;
    int32_t pointer;
    const char* tag;
};

// One unit of the form as every_property.form writes it.
struct ExpectedUnit {
    uint32_t number;
    uint32_t kindNumber;
    const ControlKind* kind;
    // One past the kind's last property number: the kind's own properties run from
    // kFirstKindProperty to propertyEnd - 1.
    int32_t propertyEnd;
    CommonValues common;
    std::vector<NumberValue> numbers;
    std::vector<BlockValue> blocks;
    // Compared by position with the unit's events, so they must stand in the order in which the
    // unit holds them.
    std::vector<EventValue> events;
};

const std::vector<ExpectedUnit>& ExpectedUnits() {
    // The numbers count up from 101, 201, 301 or 401, a separate range for each kind, so a wrong
    // value tells where it came from: 204 read for kLabelBorder, which should be 203, is the value
    // of kLabelGradientBorderColour1. Pictures may repeat between units but not within one, or a
    // swap of two fields would go unseen. The background sound is a picture file too, as only its
    // bytes are compared.
    static const std::vector<ExpectedUnit> units = {
        {kWindowUnit, kKindWindow, &WindowKind, kWindowPropertyEnd,
         {11, 12, 300, 200, false, false, 2, "窗口标签"},
         {{kWindowBorder, 101}, {kWindowPictureMode, 102}, {kWindowBackgroundColour, 103},
          {kWindowMaximiseButton, 104}, {kWindowMinimiseButton, 105}, {kWindowControlBox, 106},
          {kWindowStartPosition, 107}, {kWindowMovable, 108}, {kWindowSoundPlayCount, 109},
          {kWindowEnterMovesFocus, 110}, {kWindowEscCloses, 111}, {kWindowF1Help, 112},
          {kWindowHelpContext, 113}, {kWindowInTaskbar, 114}, {kWindowDragAnywhere, 115}, {kWindowShape, 116},
          {kWindowTopmost, 117}, {kWindowKeepTitleBarActive, 118}},
         {Text(kWindowClassName, "FormLayoutTestWindow"), PictureFile(kWindowBackgroundPicture, "background.bmp"),
          PictureFile(kWindowIcon, "tile.bmp"), PictureFile(kWindowBackgroundSound, "text_button.bmp"),
          Text(kWindowTitle, "窗口标题"), Text(kWindowHelpFile, "help.chm")},
         {{kWindowCreatedEvent, LayoutCreated}, {kWindowMayCloseEvent, LayoutMayClose},
          {kWindowFirstLoadEvent, LayoutFirstLoad}, {kWindowSecondLoadEvent, LayoutSecondLoad}}},
        {kButton, kKindPictureButton, &PictureButtonKind, kPictureButtonPropertyEnd,
         {21, 22, 40, 30, true, false, 3, "按钮标签"},
         {{kPictureButtonType, 301}, {kPictureButtonSelected, 302}, {kPictureButtonTransparentColour, 303},
          {kPictureButtonDefault, 304}},
         {PictureFile(kPictureButtonNormalPicture, "button_normal.bmp"),
          PictureFile(kPictureButtonMouseOverPicture, "button_over.bmp"),
          PictureFile(kPictureButtonPressedPicture, "button_pressed.bmp"),
          PictureFile(kPictureButtonDisabledPicture, "text_button.bmp"), Text(kPictureButtonCaption, "按钮名")},
         {{kPictureButtonClickEvent, LayoutClicked}}},
        {kLabel, kKindLabel, &LabelKind, kLabelPropertyEnd,
         {31, 32, 50, 40, true, true, 4, "标签标签"},
         {{kLabelTextEffect, 201}, {kLabelGradientBorderWidth, 202}, {kLabelBorder, 203},
          {kLabelGradientBorderColour1, 204}, {kLabelGradientBorderColour2, 205},
          {kLabelGradientBorderColour3, 206}, {kLabelTextColour, 207}, {kLabelBackgroundColour, 208},
          {kLabelPictureMode, 209}, {kLabelGradientBackground, 210}, {kLabelGradientBackgroundColour1, 211},
          {kLabelGradientBackgroundColour2, 212}, {kLabelGradientBackgroundColour3, 213},
          {kLabelHorizontalAlignment, 214}, {kLabelVerticalAlignment, 215}, {kLabelWordWrap, 216}},
         {Font(kLabelFont, "Tahoma", -11, 700, false), PictureFile(kLabelPicture, "tile.bmp"),
          Text(kLabelText, "标签文字"), Text(kLabelDataSource, "数据源"), Text(kLabelDataColumn, "数据列")},
         {}},
        {kTransLabel, kKindTransLabel, &TransLabelKind, kTransLabelPropertyEnd,
         {41, 42, 60, 20, false, false, 5, "透明标签标签"},
         {{kTransLabelTextEffect, 401}, {kTransLabelTextColour, 402}, {kTransLabelHorizontalAlignment, 403},
          {kTransLabelVerticalAlignment, 404}, {kTransLabelWordWrap, 405}},
         {Font(kTransLabelFont, "Arial", -13, 400, true), Text(kTransLabelText, "透明文字")},
         {}},
    };
    return units;
}

std::string TestPicture(const char* name) {
    return ReadWholeFile(std::string(TEST_PICTURES_DIR) + "/" + name);
}

// Copies what lies between the reader's position and its end. The explicit length keeps zero
// bytes, which pictures contain.
std::string Bytes(const ByteReader& block) {
    return std::string(reinterpret_cast<const char*>(block.at), BytesLeft(&block));
}

void ExpectBlock(const BlockValue& expected, const ByteReader& block) {
    SCOPED_TRACE(testing::Message() << "property " << expected.property);
    if (expected.text) {
        // The lengths must agree as well: a block that included a terminating zero would be one
        // byte longer than the expected text and fail.
        EXPECT_EQ(Bytes(block), expected.text);
    } else if (expected.picture) {
        // EXPECT_TRUE on the comparison keeps the raw bytes of both pictures out of the failure
        // message, which EXPECT_EQ would print.
        EXPECT_TRUE(Bytes(block) == TestPicture(expected.picture)) << "not " << expected.picture;
    } else {
        // Must stop here on a wrong size, since the copy below would read past the end of a
        // shorter block. It leaves only this function; the caller goes on with its next property.
        ASSERT_EQ(BytesLeft(&block), sizeof(LOGFONTA));
        LOGFONTA font;
        // Copied out rather than read in place, because a position within a block need not be
        // aligned for a LOGFONTA.
        memcpy(&font, block.at, sizeof font);
        EXPECT_STREQ(font.lfFaceName, expected.fontFace);
        EXPECT_EQ(font.lfHeight, expected.fontHeight);
        EXPECT_EQ(font.lfWeight, expected.fontWeight);
        EXPECT_EQ(font.lfItalic != 0, expected.fontItalic);
    }
}

std::string WindowText(HWND window) {
    // Zeroed, so a failed call gives an empty string. A title of more than 255 bytes would be cut
    // off.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class EveryProperty : public testing::Test {
protected:
    void SetUp() override {
        LayoutEvents.clear();
        // When an assertion fails here, GoogleTest skips the test body but still runs TearDown,
        // which therefore has to cope with a null window_.
        ASSERT_TRUE(ReadWindowTemplates(&ProgramForm));
        window_ = FindWindowTemplate(kWindow);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        // loaded is tested because the test that only reads the templates never creates a window.
        // This comes before the release, as window_ was found among those templates.
        if (window_ && window_->loaded)
            DestroyWindow(window_->loaded[0].control);
        ReleaseWindowTemplates();
    }
    WindowTemplate* window_ = nullptr;
};

}  // namespace

// The form names every property of every kind, each once: a property added
// to the layout must be added to the form and to this test.
TEST(EveryPropertyForm, NamesEveryPropertyOfEveryKind) {
    for (const ExpectedUnit& unit : ExpectedUnits()) {
        SCOPED_TRACE(testing::Message() << "kind " << unit.kindNumber);
        // Numbers and blocks go into one set, since they share one numbering: the label has 16
        // numbers and 5 blocks, so its range must hold exactly 21 properties. insert reports false
        // in second for a property that is already there.
        std::set<int32_t> named;
        for (const NumberValue& number : unit.numbers)
            EXPECT_TRUE(named.insert(number.property).second) << number.property << " twice";
        for (const BlockValue& block : unit.blocks)
            EXPECT_TRUE(named.insert(block.property).second) << block.property << " twice";
        std::set<int32_t> all;
        for (int32_t property = kFirstKindProperty; property < unit.propertyEnd; property++)
            all.insert(property);
        EXPECT_EQ(named, all);
        // Checks the frame's own layout against the same range, so a field added there without
        // moving the end of the properties fails as well.
        EXPECT_EQ(unit.kind->layout->fieldCount, unit.propertyEnd - kFirstKindProperty);
    }
}

TEST_F(EveryProperty, ReadsBackFromTheKindBlocksAsTheFormGaveThem) {
    // The loop below looks up only the units in the table; this count is what catches an
    // additional unit in the form.
    ASSERT_EQ(window_->unitCount, static_cast<int32_t>(ExpectedUnits().size()));
    for (const ExpectedUnit& expected : ExpectedUnits()) {
        SCOPED_TRACE(testing::Message() << "unit " << std::hex << expected.number);
        const Unit* unit = FindUnit(window_, expected.number);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->kindNumber, expected.kindNumber);
        EXPECT_EQ(unit->kind, expected.kind);
        EXPECT_EQ(unit->left, expected.common.left);
        EXPECT_EQ(unit->top, expected.common.top);
        EXPECT_EQ(unit->width, expected.common.width);
        EXPECT_EQ(unit->height, expected.common.height);
        // The mask leaves the bit's own value, not 1, so it is turned into a bool before the
        // comparison.
        EXPECT_EQ((unit->flags & kUnitVisible) != 0, expected.common.visible);
        EXPECT_EQ((unit->flags & kUnitDisabled) != 0, expected.common.disabled);
        EXPECT_EQ(unit->pointer, expected.common.pointer);
        EXPECT_STREQ(unit->tag, expected.common.tag);

        // A fatal check, because the loop indexes the unit's events by the size of the expected
        // list.
        ASSERT_EQ(unit->eventCount, static_cast<int32_t>(expected.events.size()));
        for (size_t i = 0; i < expected.events.size(); i++) {
            EXPECT_EQ(unit->events[i].event, expected.events[i].event);
            EXPECT_EQ(unit->events[i].handler, expected.events[i].handler) << "event " << expected.events[i].event;
        }

        KindBlock block;
        // Fatal too, since everything below reads from block. Its numbers and blocks are both
        // indexed directly by property number.
        ASSERT_TRUE(ReadUnitBlock(unit, &block));
        EXPECT_EQ(block.version, expected.kind->layout->version);
        for (const NumberValue& number : expected.numbers)
            EXPECT_EQ(block.numbers[number.property], number.value) << "property " << number.property;
        for (const BlockValue& value : expected.blocks)
            ExpectBlock(value, block.blocks[value.property]);
    }
}

TEST_F(EveryProperty, ReadsBackWithReadPropertyOnceCreated) {
    ASSERT_TRUE(CreateFormWindow(kWindow));
    for (const ExpectedUnit& expected : ExpectedUnits()) {
        SCOPED_TRACE(testing::Message() << "unit " << std::hex << expected.number);
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyLeft), expected.common.left);
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyTop), expected.common.top);
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyWidth), expected.common.width);
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyHeight), expected.common.height);
        // The expected bool compares as 0 or 1, so a set property must read back as exactly 1, not
        // merely as non-zero. The same holds for the disabled property below.
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyVisible), expected.common.visible);
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyDisabled), expected.common.disabled);
        EXPECT_EQ(ReadProperty(kWindow, expected.number, kPropertyPointer), expected.common.pointer);
        // Only numbers are read this way; of the blocks, the texts that a window can show are
        // checked further down.
        for (const NumberValue& number : expected.numbers)
            EXPECT_EQ(ReadProperty(kWindow, expected.number, number.property), number.value)
                << "property " << number.property;
    }

    // The texts that the controls show, and the window's class.
    HWND window = FindUnit(window_, kWindowUnit)->control;
    EXPECT_EQ(WindowText(window), "窗口标题");
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "FormLayoutTestWindow");
    EXPECT_EQ(WindowText(FindUnit(window_, kLabel)->control), "标签文字");
    EXPECT_EQ(WindowText(FindUnit(window_, kTransLabel)->control), "透明文字");
    EXPECT_EQ(WindowText(FindUnit(window_, kButton)->control), "按钮名");
    // The form marks this label as disabled, and that has to reach the real window, not just the
    // value that ReadProperty returns.
    EXPECT_FALSE(IsWindowEnabled(FindUnit(window_, kLabel)->control));

    // The events by their names.
    EXPECT_TRUE(RaiseEvent(kWindow, kWindowUnit, kWindowMayCloseEvent));
    EXPECT_TRUE(RaiseEvent(kWindow, kWindowUnit, kWindowSecondLoadEvent));
    EXPECT_TRUE(RaiseEvent(kWindow, kButton, kPictureButtonClickEvent));
    // One letter for each event raised above, in that order. Neither C nor 1 may appear, so
    // creating the window with CreateFormWindow must not have run the handlers of the created and
    // first load events.
    EXPECT_EQ(LayoutEvents, "M2K");
}
