// The form reader on any bytes: a form it takes refers only to bytes inside
// the data, to the form's own handlers and kinds, and reads the same again;
// a form it refuses leaves nothing behind.
#include "form_support.h"
#include "target_support.h"

namespace {

struct Bytes {
    const uint8_t* start;
    const uint8_t* end;
};

bool Inside(const Bytes& data, const void* at, size_t size) {
    auto p = static_cast<const uint8_t*>(at);
    return p >= data.start && p <= data.end && size <= static_cast<size_t>(data.end - p);
}

bool NameInside(const Bytes& data, const char* name) {
    return Inside(data, name, 0) && memchr(name, 0, static_cast<size_t>(data.end - reinterpret_cast<const uint8_t*>(name)));
}

bool KnownHandler(EventHandler handler) {
    for (int32_t i = 0; i < kHandlerCount; i++) {
        if (handler == Handler(i))
            return true;
    }
    return handler == nullptr;
}

void CheckUnit(const Bytes& data, const Unit& unit) {
    CHECK((unit.number & 0x00FFFFFF) != 0 && (unit.number & 0x0F000000) != 0);
    CHECK(NameInside(data, unit.name) && NameInside(data, unit.tag) && !unit.tagOwned);
    CHECK(Inside(data, unit.kindBlock, unit.kindBlockSize));
    CHECK(unit.eventCount >= 0 && unit.control == nullptr && unit.cursor == nullptr);
    for (int32_t e = 0; e < unit.eventCount; e++)
        CHECK(KnownHandler(unit.events[e].handler));
    CHECK(unit.kind == nullptr || unit.kind->layout->number == unit.kindNumber);
    if (!unit.kind) {
        for (const ControlKind& kind : Kinds)
            CHECK(kind.layout->number != unit.kindNumber);
        return;
    }
    if (KindBlockVersion(&unit) > unit.kind->layout->version)
        return;
    KindBlock block;
    CHECK(ReadUnitBlock(&unit, &block));
    for (const ByteReader& field : block.blocks)
        CHECK(field.at == nullptr || Inside(data, field.at, BytesLeft(&field)));
}

bool SameUnit(const Unit& a, const Unit& b) {
    if (a.eventCount != b.eventCount)
        return false;
    for (int32_t e = 0; e < a.eventCount; e++) {
        if (a.events[e].event != b.events[e].event || a.events[e].handler != b.events[e].handler)
            return false;
    }
    return a.number == b.number && a.kindNumber == b.kindNumber && a.kind == b.kind && a.name == b.name &&
           a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.container == b.container && a.pointer == b.pointer && a.tag == b.tag && a.flags == b.flags &&
           a.kindBlock == b.kindBlock && a.kindBlockSize == b.kindBlockSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x7FFFFFFF)
        return 0;
    FormData form = MakeForm(data, static_cast<uint32_t>(size));
    WindowTemplate* windows;
    int32_t count;
    if (!ReadFormTemplates(&form, &windows, &count)) {
        CHECK(windows == nullptr && count == 0);
        return 0;
    }
    Bytes bytes = {data, data + size};
    for (int32_t w = 0; w < count; w++) {
        const WindowTemplate& window = windows[w];
        CHECK((window.number & 0x00FFFFFF) != 0 && (window.number & 0x0F000000) != 0);
        CHECK(window.unitCount >= 1 && window.loaded == nullptr);
        for (int32_t u = 0; u < window.unitCount; u++)
            CheckUnit(bytes, window.units[u]);
    }

    WindowTemplate* again;
    int32_t againCount;
    CHECK(ReadFormTemplates(&form, &again, &againCount) && againCount == count);
    for (int32_t w = 0; w < count; w++) {
        CHECK(again[w].number == windows[w].number && again[w].unitCount == windows[w].unitCount);
        for (int32_t u = 0; u < windows[w].unitCount; u++)
            CHECK(SameUnit(again[w].units[u], windows[w].units[u]));
    }
    FreeBlock(again);
    FreeBlock(windows);
    return 0;
}
