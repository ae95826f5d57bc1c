// Forms made from the input, written field by field as the record layouts
// (frame/ui/record_layouts.h) and kind layouts say, and read back: what the
// reader gives is exactly what was written, wherever the unit keeps it.
#include "form_support.h"
#include "target_support.h"

#include "frame/ui/record_layouts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace {

const size_t kUnitFields = sizeof kUnitRecord / sizeof *kUnitRecord;

// A unit as written: each field of its record by its place in the record (a
// number, a pointer or the count of a list in recordNumbers, a name or a
// block in recordNames), its events and its kind block's properties.
struct WrittenUnit {
    uint32_t number;
    int32_t kind;  // index into Kinds
    uint32_t recordNumbers[kUnitFields];
    std::string recordNames[kUnitFields];
    std::vector<std::pair<int32_t, int32_t>> events;  // event, handler index or -1
    int32_t propertyNumbers[kMostKindProperties];
    std::string propertyBlocks[kMostKindProperties];
};

struct WrittenWindow {
    uint32_t number;
    std::vector<WrittenUnit> units;
};

void Put(std::string* out, uint32_t value) {
    out->append(reinterpret_cast<const char*>(&value), 4);
}

void PutBlock(std::string* out, const std::string& bytes) {
    Put(out, static_cast<uint32_t>(bytes.size()));
    *out += bytes;
}

void PutName(std::string* out, const std::string& name) {
    *out += name;
    *out += '\0';
}

std::string Name(FuzzedDataProvider& input) {
    std::string name = input.ConsumeRandomLengthString(12);
    return name.substr(0, name.find('\0'));
}

// Valid numbers have non-zero low 24 bits and bits 24 to 27.
uint32_t Number(FuzzedDataProvider& input) {
    return input.ConsumeIntegralInRange<uint32_t>(1, 0xFFFFFF) | input.ConsumeIntegralInRange<uint32_t>(1, 15) << 24;
}

bool KeepsKind(const RecordField& field) {
    return field.keptAt == static_cast<int32_t>(offsetof(Unit, kindNumber));
}

WrittenUnit MakeUnit(FuzzedDataProvider& input) {
    WrittenUnit unit = {};
    unit.number = Number(input);
    unit.kind = input.ConsumeIntegralInRange<int32_t>(0, kKindCount - 1);
    const KindLayout& layout = *Kinds[unit.kind].layout;
    for (size_t i = 0; i < kUnitFields; i++) {
        const RecordField& field = kUnitRecord[i];
        if (KeepsKind(field))
            unit.recordNumbers[i] = layout.number;
        else if (field.form == kRecordNumber || field.form == kRecordPointer)
            unit.recordNumbers[i] = input.ConsumeIntegral<uint32_t>();
        else if (field.form == kRecordNumbers)
            unit.recordNumbers[i] = input.ConsumeIntegralInRange<uint32_t>(0, 3);
        else if (field.form == kRecordName)
            unit.recordNames[i] = Name(input);
        else if (field.form == kRecordBlock)
            unit.recordNames[i] = input.ConsumeRandomLengthString(16);
    }
    int32_t events = input.ConsumeIntegralInRange<int32_t>(0, 4);
    for (int32_t i = 0; i < events; i++)
        unit.events.emplace_back(input.ConsumeIntegral<int32_t>(),
                                 input.ConsumeIntegralInRange<int32_t>(-1, kHandlerCount - 1));
    for (int32_t i = 0; i < layout.fieldCount; i++) {
        const KindField& field = layout.fields[i];
        if (field.form == kNumberField)
            unit.propertyNumbers[field.property] = input.ConsumeIntegral<int32_t>();
        else
            unit.propertyBlocks[field.property] = input.ConsumeRandomLengthString(16);
    }
    return unit;
}

std::string UnitRecord(const WrittenUnit& unit) {
    std::string record;
    for (size_t i = 0; i < kUnitFields; i++) {
        const RecordField& field = kUnitRecord[i];
        switch (field.form) {
        case kRecordNumber:
            Put(&record, unit.recordNumbers[i]);
            break;
        case kRecordZeros:
            record += std::string(field.size, '\0');
            break;
        case kRecordName:
            PutName(&record, unit.recordNames[i]);
            break;
        case kRecordBlock:
            PutBlock(&record, unit.recordNames[i]);
            break;
        case kRecordNumbers:
            Put(&record, unit.recordNumbers[i]);
            for (uint32_t n = 0; n < unit.recordNumbers[i]; n++)
                Put(&record, n);
            break;
        case kRecordPointer: {
            std::string pointer;
            Put(&pointer, unit.recordNumbers[i]);
            PutBlock(&record, pointer);
            break;
        }
        case kRecordEvents:
            Put(&record, static_cast<uint32_t>(unit.events.size()));
            for (const auto& event : unit.events) {
                Put(&record, static_cast<uint32_t>(event.first));
                Put(&record, static_cast<uint32_t>(event.second));
            }
            break;
        case kRecordUnits:
            CHECK(!"a unit record holds no units");
        }
    }
    const KindLayout& layout = *Kinds[unit.kind].layout;
    Put(&record, layout.version);
    for (int32_t i = 0; i < layout.fieldCount; i++) {
        const KindField& field = layout.fields[i];
        if (field.form == kNumberField)
            Put(&record, static_cast<uint32_t>(unit.propertyNumbers[field.property]));
        else
            PutBlock(&record, unit.propertyBlocks[field.property]);
    }
    return record;
}

std::string UnitList(const std::vector<WrittenUnit>& units) {
    std::string numbers, offsets, bodies;
    for (const WrittenUnit& unit : units) {
        Put(&numbers, unit.number);
        Put(&offsets, static_cast<uint32_t>(bodies.size()));
        PutBlock(&bodies, UnitRecord(unit));
    }
    std::string list;
    Put(&list, static_cast<uint32_t>(units.size()));
    PutBlock(&list, numbers + offsets + bodies);
    return list;
}

std::string FormBytes(const std::vector<WrittenWindow>& windows) {
    std::string index, records;
    for (const WrittenWindow& window : windows)
        Put(&index, window.number);
    index += std::string(4 * windows.size(), '\0');
    for (const WrittenWindow& window : windows) {
        for (const RecordField& field : kWindowRecord) {
            if (field.form == kRecordZeros)
                records += std::string(field.size, '\0');
            else if (field.form == kRecordBlock)
                PutBlock(&records, "");
            else if (field.form == kRecordUnits)
                records += UnitList(window.units);
            else
                CHECK(!"a window record holds only zeros, blocks and units");
        }
    }
    std::string form;
    PutBlock(&form, index);
    return form + records;
}

void CheckUnit(const Unit& read, const WrittenUnit& written) {
    CHECK(read.number == written.number && read.kind == &Kinds[written.kind]);
    const uint8_t* members = reinterpret_cast<const uint8_t*>(&read);
    for (size_t i = 0; i < kUnitFields; i++) {
        const RecordField& field = kUnitRecord[i];
        if (field.keptAt == kReadPast)
            continue;
        if (field.form == kRecordName) {
            const char* name;
            memcpy(&name, members + field.keptAt, sizeof name);
            CHECK(SameText(name, written.recordNames[i]));
        } else {
            CHECK(memcmp(members + field.keptAt, &written.recordNumbers[i], 4) == 0);
        }
    }
    CHECK(read.eventCount == static_cast<int32_t>(written.events.size()));
    for (int32_t e = 0; e < read.eventCount; e++) {
        int32_t handler = written.events[e].second;
        CHECK(read.events[e].event == written.events[e].first);
        CHECK(read.events[e].handler == (handler < 0 ? nullptr : Handler(handler)));
    }
    KindBlock block;
    CHECK(ReadUnitBlock(&read, &block) && block.version == read.kind->layout->version);
    const KindLayout& layout = *read.kind->layout;
    for (int32_t i = 0; i < layout.fieldCount; i++) {
        int32_t property = layout.fields[i].property;
        if (layout.fields[i].form == kNumberField) {
            CHECK(block.numbers[property] == written.propertyNumbers[property]);
        } else {
            const ByteReader& bytes = block.blocks[property];
            const std::string& expected = written.propertyBlocks[property];
            CHECK(BytesLeft(&bytes) == expected.size() && memcmp(bytes.at, expected.data(), expected.size()) == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<WrittenWindow> windows(input.ConsumeIntegralInRange<size_t>(0, 3));
    for (WrittenWindow& window : windows) {
        window.number = Number(input);
        size_t units = input.ConsumeIntegralInRange<size_t>(1, 4);
        for (size_t u = 0; u < units; u++)
            window.units.push_back(MakeUnit(input));
    }
    std::string bytes = FormBytes(windows);
    FormData form = MakeForm(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    WindowTemplate* read;
    int32_t count;
    CHECK(ReadFormTemplates(&form, &read, &count));
    CHECK(count == static_cast<int32_t>(windows.size()));
    for (int32_t w = 0; w < count; w++) {
        CHECK(read[w].number == windows[w].number);
        CHECK(read[w].unitCount == static_cast<int32_t>(windows[w].units.size()));
        for (int32_t u = 0; u < read[w].unitCount; u++)
            CheckUnit(read[w].units[u], windows[w].units[u]);
    }
    FreeBlock(read);
    return 0;
}
