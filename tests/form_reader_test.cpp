// Reading form data: the compiled form reads back as written, and damaged
// data of every kind is refused without a read past its end.
#include "frame/ui/form.h"
#include "tests/form_test_support.h"
#include "tests/harness/child_process.h"
#include "tests/harness/test_files.h"

#include <gtest/gtest.h>

#include <string.h>

#include <functional>

namespace {

// The bytes end exactly where an inaccessible page begins, so a read past
// them faults instead of passing unnoticed.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes) {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        size_t page = system.dwPageSize;
        size_t dataPages = (bytes.size() + page - 1) / page;
        size_ = (dataPages + 1) * page;
        base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, size_, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base_ + dataPages * page, page, PAGE_NOACCESS, &old);
        data_ = base_ + dataPages * page - bytes.size();
        memcpy(data_, bytes.data(), bytes.size());
        length_ = static_cast<uint32_t>(bytes.size());
    }
    ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
    FormData Form() const {
        FormData form = ProgramForm;
        form.bytes = data_;
        form.size = length_;
        return form;
    }

private:
    uint8_t* base_;
    uint8_t* data_;
    size_t size_;
    uint32_t length_;
};

std::string FormBytes() {
    return std::string(reinterpret_cast<const char*>(ProgramForm.bytes), ProgramForm.size);
}

bool Reads(const std::string& bytes) {
    GuardedBytes guarded(bytes);
    FormData form = guarded.Form();
    bool read = ReadWindowTemplates(&form);
    ReleaseWindowTemplates();
    return read;
}

void Put32(std::string* bytes, size_t at, uint32_t value) {
    memcpy(&(*bytes)[at], &value, 4);
}

// Offsets in the compiled form: its one window's record starts after the
// 8-byte index and its two empty texts, so the unit list sits at a fixed
// place; the button's record is found through what the reader made of it.
const size_t kIndexLength = 0;
const size_t kWindowNumber = 4;
const size_t kUnitCount = 28;
const size_t kUnitListLength = 32;
const size_t kUnitNumbers = 36;
const uint32_t kUnits = 7;
const size_t kUnitOffsets = kUnitNumbers + 4 * kUnits;

struct ButtonRecord {
    size_t length;      // the record's byte count
    size_t eventCount;  // its event list
    size_t kindBlock;   // its kind block (version first)
};

ButtonRecord FindButtonRecord() {
    EXPECT_TRUE(ReadWindowTemplates(&ProgramForm));
    Unit* button = FindUnit(FindWindowTemplate(kTestWindow), kButtonUnit);
    ButtonRecord record;
    record.length = static_cast<size_t>(reinterpret_cast<const uint8_t*>(button->name) - ProgramForm.bytes) - 28;
    record.kindBlock = static_cast<size_t>(button->kindBlock - ProgramForm.bytes);
    record.eventCount = record.kindBlock - 20 - 8 * button->eventCount - 4;
    ReleaseWindowTemplates();
    return record;
}

}  // namespace

TEST(FormReader, ReadsTheCompiledFormAsWritten) {
    ASSERT_TRUE(ReadWindowTemplates(&ProgramForm));
    WindowTemplate* window = FindWindowTemplate(kTestWindow);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->unitCount, 7);
    EXPECT_EQ(window->units[0].number, kWindowUnit);
    EXPECT_EQ(window->units[0].width, 556);
    Unit* button = FindUnit(window, kButtonUnit);
    ASSERT_TRUE(button);
    EXPECT_STREQ(button->name, "按钮");
    EXPECT_EQ(button->left, 20);
    EXPECT_EQ(button->pointer, 32649);
    ASSERT_EQ(button->eventCount, 1);
    EXPECT_EQ(button->events[0].event, kPictureButtonClickEvent);
    EXPECT_EQ(button->events[0].handler, ProgramForm.handlers[2]);
    EXPECT_EQ(FindUnit(window, kHiddenLabelUnit)->flags & kUnitVisible, 0u);
    EXPECT_EQ(FindUnit(window, 0x16010099), nullptr);
    EXPECT_EQ(FindWindowTemplate(0x52010002), nullptr);
    ReleaseWindowTemplates();
}

TEST(FormReader, RefusesEveryTruncation) {
    std::string bytes = FormBytes();
    for (size_t length = 0; length < bytes.size(); length++)
        ASSERT_FALSE(Reads(bytes.substr(0, length))) << "truncated to " << length;
    EXPECT_TRUE(Reads(bytes));
}

struct Damage {
    const char* what;
    std::function<void(std::string*, const ButtonRecord&)> apply;
};

class DamagedForm : public testing::TestWithParam<Damage> {};

TEST_P(DamagedForm, IsRefused) {
    std::string bytes = FormBytes();
    GetParam().apply(&bytes, FindButtonRecord());
    EXPECT_FALSE(Reads(bytes));
}

INSTANTIATE_TEST_SUITE_P(FormReader, DamagedForm, testing::Values(
    Damage{"IndexNotWholeEntries", [](std::string* b, const ButtonRecord&) { Put32(b, kIndexLength, 7); }},
    Damage{"IndexPastTheEnd", [](std::string* b, const ButtonRecord&) { Put32(b, kIndexLength, 0xFFFFFFF8); }},
    Damage{"InvalidWindowNumber", [](std::string* b, const ButtonRecord&) { Put32(b, kWindowNumber, 0x00010001); }},
    Damage{"NoUnits", [](std::string* b, const ButtonRecord&) { Put32(b, kUnitCount, 0); }},
    Damage{"MoreUnitsThanTheList", [](std::string* b, const ButtonRecord&) { Put32(b, kUnitCount, 0x7FFFFFFF); }},
    Damage{"UnitListPastTheEnd", [](std::string* b, const ButtonRecord&) { Put32(b, kUnitListLength, 0xFFFFFFFF); }},
    Damage{"InvalidUnitNumber", [](std::string* b, const ButtonRecord&) { Put32(b, kUnitNumbers + 4, 0x16000000); }},
    Damage{"OffsetPastTheList", [](std::string* b, const ButtonRecord&) { Put32(b, kUnitOffsets + 4, 0x7FFFFFF0); }},
    Damage{"RecordPastTheList", [](std::string* b, const ButtonRecord& r) { Put32(b, r.length, 0xFFFFFFF0); }},
    Damage{"EventsPastTheRecord", [](std::string* b, const ButtonRecord& r) { Put32(b, r.eventCount, 0x20000000); }},
    Damage{"HandlerPastTheTable", [](std::string* b, const ButtonRecord& r) { Put32(b, r.eventCount + 8, 4); }},
    Damage{"NegativeHandler", [](std::string* b, const ButtonRecord& r) { Put32(b, r.eventCount + 8, 0xFFFFFFFE); }},
    Damage{"PicturePastTheKindBlock", [](std::string* b, const ButtonRecord& r) { Put32(b, r.kindBlock + 20, 0x7FFFFFFF); }},
    Damage{"BytesAfterTheForm", [](std::string* b, const ButtonRecord&) { b->push_back(0); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

TEST(FormReader, ANewerKindBlockReadsButCannotBeCreated) {
    std::string bytes = FormBytes();
    Put32(&bytes, FindButtonRecord().kindBlock, 3);
    GuardedBytes guarded(bytes);
    FormData form = guarded.Form();
    ASSERT_TRUE(ReadWindowTemplates(&form));
    EXPECT_FALSE(CreateFormWindow(kTestWindow));
    EXPECT_EQ(FindWindowTemplate(kTestWindow)->loaded, nullptr);
    ReleaseWindowTemplates();
}

// The program's own start with such data: the frame's error box.
struct StartCase {
    const char* what;
    std::function<void(std::string*, const ButtonRecord&)> apply;
    const char* message;
};

class StartingWithDamagedForm : public testing::TestWithParam<StartCase> {};

TEST_P(StartingWithDamagedForm, ShowsTheErrorBox) {
    std::string bytes = FormBytes();
    GetParam().apply(&bytes, FindButtonRecord());
    TempDirectory directory("damaged-form");
    std::string form = directory / "form.bin", marks = directory / "marks.txt";
    WriteWholeFile(form, bytes);
    ChildOutcome outcome = RunChildAnsweringBoxes(
        Quoted(TestProgramDirectory() + "\\form_probe.exe") + " damaged-form " + Quoted(marks) + " " + Quoted(form));
    EXPECT_EQ(outcome.exitCode, static_cast<DWORD>(-1));
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].caption, "错误");
    EXPECT_EQ(outcome.boxes[0].text, std::string("运行时出错!\r\n\r\n错误信息：") + GetParam().message + "\r\n");
    EXPECT_EQ(ReadWholeFile(marks), "");
}

INSTANTIATE_TEST_SUITE_P(FormReader, StartingWithDamagedForm, testing::Values(
    StartCase{"Truncated", [](std::string* b, const ButtonRecord&) { b->resize(b->size() / 2); },
              "载入窗口模板数据段出错!"},
    StartCase{"Inconsistent", [](std::string* b, const ButtonRecord&) { Put32(b, kUnitCount, 8); },
              "载入窗口模板数据段出错!"},
    StartCase{"NewerKindBlock", [](std::string* b, const ButtonRecord& r) { Put32(b, r.kindBlock, 3); },
              "载入启动窗口失败"}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.what); });
