// ConvertCode in every mode, and in modes it does not know: the result has
// the text's length and ends where the text ends, and what each mode leaves
// alone stays as it was.
#include "frame/text/convert_code.h"
#include "frame/text/tables/code_tables.h"
#include "target_support.h"

namespace {

// In modes 1 to 6 the characters keep their places: a byte below 0x80 where
// a character starts and a lead byte that ends the text stay; every
// two-byte character of the text becomes two bytes that are one character
// again, in mode 6 a Shift-JIS code or "??".
void CheckInPlace(const std::string& text, const std::string& out, int32_t mode) {
    for (size_t at = 0; at < text.size();) {
        size_t length = CharacterLength(text, at);
        if (length == 1) {
            CHECK(out[at] == text[at]);
        } else {
            unsigned char lead = static_cast<unsigned char>(out[at]);
            unsigned char trail = static_cast<unsigned char>(out[at + 1]);
            if (mode == kGbkToShiftJis)
                CHECK((lead == '?' && trail == '?') || ShiftJisCell(lead, trail) >= 0);
            else
                CHECK(lead >= 0x80);
        }
        at += length;
    }
}

// Mode 7: a character that is no Shift-JIS code loses its lead byte to a
// "?" and its second byte stands for itself.
void CheckFromShiftJis(const std::string& text, const std::string& out) {
    for (size_t at = 0; at < text.size();) {
        size_t length = CharacterLength(text, at);
        unsigned char lead = static_cast<unsigned char>(text[at]);
        if (length == 1) {
            CHECK(out[at] == text[at]);
        } else if (ShiftJisCell(lead, static_cast<unsigned char>(text[at + 1])) < 0) {
            CHECK(out[at] == '?');
            length = 1;
        } else {
            CHECK(static_cast<unsigned char>(out[at]) >= 0x80);
        }
        at += length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    int32_t mode = data[0] < 0xF0 ? data[0] % 8 : static_cast<int32_t>(data[0]) - 0x100;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));

    Text converted = ConvertCode(text.c_str(), mode);
    if (text.empty()) {
        CHECK(converted == nullptr);
        return 0;
    }
    CHECK(converted != nullptr && Length(converted) == text.size());
    std::string out(converted);
    FreeBlock(converted);
    if (mode >= kGbkToBig5 && mode <= kGbkToShiftJis)
        CheckInPlace(text, out, mode);
    else if (mode == kShiftJisToGbk)
        CheckFromShiftJis(text, out);
    else
        CHECK(out == text);
    return 0;
}
