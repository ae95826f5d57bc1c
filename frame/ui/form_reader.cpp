// Reading a program's form data into window templates. The data is parsed
// like any outside input: every count, length and offset is checked against
// the block that holds it, and anything that does not fit fails the read.
#include "frame/ui/byte_reader.h"
#include "frame/ui/control_kind.h"
#include "frame/ui/record_layouts.h"
#include "frame/ui/window_model.h"

namespace {

// Where a read puts what it finds; null arrays only count.
struct FormSink {
    WindowTemplate* windows;
    Unit* units;
    EventBinding* bindings;
    int32_t windowCount;
    int32_t unitCount;
    int32_t bindingCount;
};

// Valid window and unit numbers have non-zero low 24 bits and bits 24 to 27.
bool ValidNumber(uint32_t number) {
    return (number & 0x00FFFFFF) != 0 && (number & 0x0F000000) != 0;
}

bool ReadPointer(ByteReader* record, int32_t* pointer) {
    ByteReader block;
    if (!ReadBlock(record, &block))
        return false;
    *pointer = 0;
    if (BytesLeft(&block) == 4)
        ReadI32(&block, pointer);
    else if (BytesLeft(&block) != 0)
        *pointer = -1;  // a pointer of a form this frame does not know: none
    return true;
}

bool ReadEvents(ByteReader* record, const FormData* form, Unit* unit, FormSink* sink) {
    uint32_t count;
    if (!ReadU32(record, &count) || count > BytesLeft(record) / 8)
        return false;
    EventBinding* bindings = sink->bindings ? sink->bindings + sink->bindingCount : nullptr;
    for (uint32_t i = 0; i < count; i++) {
        int32_t event, reference;
        ReadI32(record, &event);
        ReadI32(record, &reference);
        if (reference != -1 && (reference < 0 || reference >= form->handlerCount))
            return false;
        if (bindings) {
            bindings[i].event = event;
            bindings[i].handler = reference == -1 ? nullptr : form->handlers[reference];
        }
    }
    unit->events = bindings;
    unit->eventCount = static_cast<int32_t>(count);
    sink->bindingCount += static_cast<int32_t>(count);
    return true;
}

// A kind block of a kind and version this frame knows must be whole; any
// other is left to creation, which then fails.
bool CheckKindBlock(const Unit* unit) {
    if (!unit->kind || KindBlockVersion(unit) > unit->kind->layout->version)
        return true;
    KindBlock block;
    return ReadUnitBlock(unit, &block);
}

// A window record's units, each a unit record (below).
bool ReadUnitList(ByteReader* data, const FormData* form, WindowTemplate* window, FormSink* sink);

// What a record's fields are read into: the unit's members and event
// bindings, or the window's units.
struct RecordTarget {
    const FormData* form;
    FormSink* sink;
    Unit* unit;              // null in a window record
    WindowTemplate* window;  // null in a unit record, and while the form is counted
};

// A field the unit keeps goes to its member, where the record layout says.
void Keep(const RecordField& field, const RecordTarget& target, const void* value, size_t size) {
    if (field.keptAt != kReadPast)
        memcpy(reinterpret_cast<uint8_t*>(target.unit) + field.keptAt, value, size);
}

// One field, in the form the record layout gives it.
bool ReadField(ByteReader* record, const RecordField& field, const RecordTarget& target) {
    switch (field.form) {
    case kRecordNumber: {
        uint32_t number;
        if (!ReadU32(record, &number))
            return false;
        Keep(field, target, &number, sizeof number);
        return true;
    }
    case kRecordZeros:
        return SkipBytes(record, field.size);
    case kRecordName: {
        const char* name;
        if (!ReadName(record, &name))
            return false;
        Keep(field, target, &name, sizeof name);
        return true;
    }
    case kRecordBlock: {
        ByteReader block;
        return ReadBlock(record, &block);
    }
    case kRecordNumbers: {
        uint32_t count;
        return ReadU32(record, &count) && count <= BytesLeft(record) / 4 && SkipBytes(record, count * 4);
    }
    case kRecordPointer: {
        int32_t pointer;
        if (!ReadPointer(record, &pointer))
            return false;
        Keep(field, target, &pointer, sizeof pointer);
        return true;
    }
    case kRecordEvents:
        return ReadEvents(record, target.form, target.unit, target.sink);
    case kRecordUnits:
        return ReadUnitList(record, target.form, target.window, target.sink);
    }
    return false;
}

template <size_t N>
bool ReadRecord(ByteReader* record, const RecordField (&fields)[N], const RecordTarget& target) {
    for (const RecordField& field : fields) {
        if (!ReadField(record, field, target))
            return false;
    }
    return true;
}

bool ReadUnit(ByteReader record, uint32_t number, const FormData* form, FormSink* sink) {
    Unit scratch;
    Unit* unit = sink->units ? &sink->units[sink->unitCount] : &scratch;
    memset(unit, 0, sizeof *unit);
    unit->number = number;
    if (!ReadRecord(&record, kUnitRecord, RecordTarget{form, sink, unit, nullptr}))
        return false;
    unit->kind = FindControlKind(form, unit->kindNumber);
    unit->kindBlock = record.at;
    unit->kindBlockSize = BytesLeft(&record);
    sink->unitCount++;
    return CheckKindBlock(unit);
}

// The unit list: count U, then a block of U numbers, U offsets and the
// records, each offset counted from the first record.
bool ReadUnitList(ByteReader* data, const FormData* form, WindowTemplate* window, FormSink* sink) {
    uint32_t count;
    ByteReader list;
    if (!ReadU32(data, &count) || !ReadBlock(data, &list) || count == 0 || count > BytesLeft(&list) / 8)
        return false;
    const uint8_t* numbers = list.at;
    const uint8_t* offsets = list.at + 4 * count;
    ByteReader records = {offsets + 4 * count, list.end};
    if (window) {
        window->units = sink->units + sink->unitCount;
        window->unitCount = static_cast<int32_t>(count);
    }
    for (uint32_t i = 0; i < count; i++) {
        uint32_t number, offset;
        memcpy(&number, numbers + 4 * i, 4);
        memcpy(&offset, offsets + 4 * i, 4);
        ByteReader at = records, record;
        if (!ValidNumber(number) || !SkipBytes(&at, offset) || !ReadBlock(&at, &record) ||
            !ReadUnit(record, number, form, sink))
            return false;
    }
    return true;
}

bool ReadForm(const FormData* form, FormSink* sink) {
    ByteReader data = MakeReader(form->bytes, form->size), index;
    if (!form->bytes || !ReadBlock(&data, &index) || BytesLeft(&index) % 8 != 0)
        return false;
    uint32_t count = BytesLeft(&index) / 8;
    for (uint32_t i = 0; i < count; i++) {
        WindowTemplate* window = sink->windows ? &sink->windows[i] : nullptr;
        uint32_t number;
        memcpy(&number, index.at + 4 * i, 4);
        if (!ValidNumber(number) || !ReadRecord(&data, kWindowRecord, RecordTarget{form, sink, nullptr, window}))
            return false;
        if (window) {
            window->number = number;
            window->loaded = nullptr;
        }
    }
    sink->windowCount = static_cast<int32_t>(count);
    return BytesLeft(&data) == 0;
}

}  // namespace

const ControlKind* FindControlKind(const FormData* form, uint32_t number) {
    for (int32_t i = 0; i < form->kindCount; i++) {
        if (form->kinds[i]->layout->number == number)
            return form->kinds[i];
    }
    return nullptr;
}

bool ReadFormTemplates(const FormData* form, WindowTemplate** templates, int32_t* count) {
    *templates = nullptr;
    *count = 0;
    FormSink counted = {};
    if (!ReadForm(form, &counted))
        return false;
    // One block for everything, laid out window templates, units, bindings.
    size_t windowBytes = sizeof(WindowTemplate) * counted.windowCount;
    size_t unitBytes = sizeof(Unit) * counted.unitCount;
    size_t total = windowBytes + unitBytes + sizeof(EventBinding) * counted.bindingCount;
    if (total > 0x7FFFFFFF)
        return false;
    uint8_t* storage = static_cast<uint8_t*>(AllocateBlock(static_cast<int32_t>(total)));
    FormSink sink = {};
    sink.windows = reinterpret_cast<WindowTemplate*>(storage);
    sink.units = reinterpret_cast<Unit*>(storage + windowBytes);
    sink.bindings = reinterpret_cast<EventBinding*>(storage + windowBytes + unitBytes);
    ReadForm(form, &sink);
    *templates = sink.windows;
    *count = sink.windowCount;
    return true;
}
