// Forms made from the input, written as tools/form_compiler.py writes form
// data, and read back: what the reader gives is exactly what was written.
#include "form_support.h"
#include "target_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace {

struct WrittenUnit {
    uint32_t number;
    int32_t kind;  // index into Kinds
    std::string name, comment, tag;
    int32_t left, top, width, height;
    uint32_t container, flags;
    int32_t pointer;
    std::vector<std::pair<int32_t, int32_t>> events;  // event, handler index or -1
    int32_t numbers[kMostKindProperties];
    std::string blocks[kMostKindProperties];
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

WrittenUnit MakeUnit(FuzzedDataProvider& input) {
    WrittenUnit unit = {};
    unit.number = Number(input);
    unit.kind = input.ConsumeIntegralInRange<int32_t>(0, kKindCount - 1);
    unit.name = Name(input);
    unit.comment = Name(input);
    unit.tag = Name(input);
    unit.left = input.ConsumeIntegral<int32_t>();
    unit.top = input.ConsumeIntegral<int32_t>();
    unit.width = input.ConsumeIntegral<int32_t>();
    unit.height = input.ConsumeIntegral<int32_t>();
    unit.container = input.ConsumeIntegral<uint32_t>();
    unit.flags = input.ConsumeIntegral<uint32_t>();
    unit.pointer = input.ConsumeIntegral<int32_t>();
    int32_t events = input.ConsumeIntegralInRange<int32_t>(0, 4);
    for (int32_t i = 0; i < events; i++)
        unit.events.emplace_back(input.ConsumeIntegral<int32_t>(),
                                 input.ConsumeIntegralInRange<int32_t>(-1, kHandlerCount - 1));
    const KindLayout& layout = *Kinds[unit.kind].layout;
    for (int32_t i = 0; i < layout.fieldCount; i++) {
        const KindField& field = layout.fields[i];
        if (field.form == kNumberField)
            unit.numbers[field.property] = input.ConsumeIntegral<int32_t>();
        else
            unit.blocks[field.property] = input.ConsumeRandomLengthString(16);
    }
    return unit;
}

std::string UnitRecord(const WrittenUnit& unit) {
    const KindLayout& layout = *Kinds[unit.kind].layout;
    std::string record;
    Put(&record, layout.number);
    record += std::string(20, '\0');
    PutName(&record, unit.name);
    PutName(&record, unit.comment);
    Put(&record, 0);
    for (int32_t value : {unit.left, unit.top, unit.width, unit.height})
        Put(&record, static_cast<uint32_t>(value));
    Put(&record, 0);
    Put(&record, unit.container);
    Put(&record, 0);
    std::string pointer;
    Put(&pointer, static_cast<uint32_t>(unit.pointer));
    PutBlock(&record, pointer);
    PutName(&record, unit.tag);
    Put(&record, 0);
    Put(&record, unit.flags);
    Put(&record, 0);
    Put(&record, static_cast<uint32_t>(unit.events.size()));
    for (const auto& event : unit.events) {
        Put(&record, static_cast<uint32_t>(event.first));
        Put(&record, static_cast<uint32_t>(event.second));
    }
    record += std::string(20, '\0');
    Put(&record, layout.version);
    for (int32_t i = 0; i < layout.fieldCount; i++) {
        const KindField& field = layout.fields[i];
        if (field.form == kNumberField)
            Put(&record, static_cast<uint32_t>(unit.numbers[field.property]));
        else
            PutBlock(&record, unit.blocks[field.property]);
    }
    return record;
}

std::string FormBytes(const std::vector<WrittenWindow>& windows) {
    std::string index, records;
    for (const WrittenWindow& window : windows)
        Put(&index, window.number);
    index += std::string(4 * windows.size(), '\0');
    for (const WrittenWindow& window : windows) {
        std::string numbers, offsets, bodies;
        for (const WrittenUnit& unit : window.units) {
            Put(&numbers, unit.number);
            Put(&offsets, static_cast<uint32_t>(bodies.size()));
            PutBlock(&bodies, UnitRecord(unit));
        }
        Put(&records, 0);
        Put(&records, 0);
        PutBlock(&records, "");
        PutBlock(&records, "");
        Put(&records, static_cast<uint32_t>(window.units.size()));
        PutBlock(&records, numbers + offsets + bodies);
    }
    std::string form;
    PutBlock(&form, index);
    return form + records;
}

void CheckUnit(const Unit& read, const WrittenUnit& written) {
    CHECK(read.number == written.number && read.kind == &Kinds[written.kind]);
    CHECK(SameText(read.name, written.name) && SameText(read.tag, written.tag));
    CHECK(read.left == written.left && read.top == written.top && read.width == written.width &&
          read.height == written.height);
    CHECK(read.container == written.container && read.flags == written.flags && read.pointer == written.pointer);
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
            CHECK(block.numbers[property] == written.numbers[property]);
        } else {
            const ByteReader& bytes = block.blocks[property];
            const std::string& expected = written.blocks[property];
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
