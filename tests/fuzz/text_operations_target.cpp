// The text operations with fuzzed texts and fuzzed arguments: each result is
// checked against what the operation promises (frame/text/text.h).
#include "frame/text/text.h"
#include "target_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace {

// A text of the input: its bytes up to the first zero.
std::string TakeText(FuzzedDataProvider& input, size_t most) {
    std::string text = input.ConsumeRandomLengthString(most);
    return text.substr(0, text.find('\0'));
}

// Null for the empty text, as often as not.
const char* Pass(const std::string& text, bool asNull) {
    return text.empty() && asNull ? nullptr : text.c_str();
}

std::vector<std::string> Items(TextArray array) {
    std::vector<std::string> items;
    for (int32_t i = 1; i <= TextArrayCount(array); i++)
        items.push_back(ItemOf(array, i));
    return items;
}

// The unlimited split joins back into the text (less a closing delimiter),
// every item is whole characters, and no item holds the delimiter where a
// character starts, across its end included; a limited split is the unlimited one cut after limit items.
void CheckSplit(const std::string& text, const std::string& delimiter, int32_t limit, bool asNull) {
    TextArray array = delimiter == "," && asNull ? SplitText(Pass(text, asNull))
                                                 : SplitText(Pass(text, asNull), Pass(delimiter, asNull));
    std::vector<std::string> items = Items(array);
    FreeTextArray(array);
    if (text.empty()) {
        CHECK(items.empty());
    } else if (delimiter.empty()) {
        CHECK(items.size() == 1 && items[0] == text);
    } else {
        std::string joined;
        std::vector<size_t> starts;
        for (size_t i = 0; i < items.size(); i++) {
            if (i > 0)
                joined += delimiter;
            starts.push_back(joined.size());
            joined += items[i];
        }
        CHECK(text == joined || text == joined + delimiter);
        for (size_t i = 0; i < items.size(); i++) {
            size_t at = starts[i];
            for (; at < starts[i] + items[i].size(); at += CharacterLength(text, at))
                CHECK(text.compare(at, delimiter.size(), delimiter) != 0);
            CHECK(at == starts[i] + items[i].size());
        }
    }

    TextArray limited = SplitText(Pass(text, asNull), Pass(delimiter, asNull), limit);
    std::vector<std::string> cut = Items(limited);
    FreeTextArray(limited);
    if (limit <= 0 || text.empty()) {
        CHECK(cut.empty());
    } else if (!delimiter.empty()) {
        if (items.size() > static_cast<size_t>(limit))
            items.resize(static_cast<size_t>(limit));
        CHECK(cut == items);
    }
}

bool HasLetter(const std::string& text) {
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    }
    return false;
}

// Whether subtext stands in text where a character starts, from `from` on.
bool OccursWhereACharacterStarts(const std::string& text, const std::string& subtext, size_t from) {
    for (size_t at = from; at < text.size(); at += CharacterLength(text, at)) {
        if (text.compare(at, subtext.size(), subtext) == 0)
            return true;
    }
    return false;
}

// The text before the start stays; the length changes by the difference of
// lengths once per replacement, at most limit times; a subtext that does not
// stand where a character starts, or its own replacement, leaves the text as
// it was; a subtext
// without letters is matched alike with and without case sensitivity.
void CheckReplace(const std::string& text, const std::string& subtext, const std::string& replacement,
                  int32_t start, int32_t limit, bool caseSensitive, bool asNull) {
    Text result = ReplaceText(Pass(text, asNull), Pass(subtext, asNull), Pass(replacement, asNull), start, limit,
                              caseSensitive);
    std::string out = result ? result : "";
    FreeBlock(result);
    size_t kept = start > 1 ? static_cast<size_t>(start - 1) : 0;
    if (text.empty() || subtext.empty() || limit == 0 || kept >= text.size()) {
        CHECK(out == text);
        return;
    }
    CHECK(out.compare(0, kept, text, 0, kept) == 0);
    bool caseMatters = caseSensitive || !HasLetter(subtext);
    if (caseMatters && !OccursWhereACharacterStarts(text, subtext, kept))
        CHECK(out == text);
    long long difference = static_cast<long long>(out.size()) - static_cast<long long>(text.size());
    long long step = static_cast<long long>(replacement.size()) - static_cast<long long>(subtext.size());
    if (step == 0) {
        CHECK(difference == 0);
    } else {
        CHECK(difference % step == 0);
        long long count = difference / step;
        CHECK(count >= 0 && (limit < 0 || count <= limit));
    }
    if (caseSensitive && replacement == subtext)
        CHECK(out == text);
    if (!HasLetter(subtext)) {
        Text other = ReplaceText(text.c_str(), subtext.c_str(), replacement.c_str(), start, limit, !caseSensitive);
        CHECK(SameText(other, out));
        FreeBlock(other);
    }
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

void CheckSmallOperations(const std::string& a, const std::string& b, int32_t count, bool asNull) {
    Text joined = JoinTexts(Pass(a, asNull), Pass(b, asNull), Pass(a, !asNull));
    CHECK(joined != nullptr && SameText(joined, a + b + a));
    FreeBlock(joined);

    Text copy = CopyText(Pass(a, asNull));
    CHECK(a.empty() && asNull ? copy == nullptr : SameText(copy, a));
    FreeBlock(copy);

    Text right = RightText(Pass(a, asNull), count);
    if (count <= 0 || a.empty())
        CHECK(right == nullptr);
    else
        CHECK(SameText(right, a.substr(a.size() - std::min(a.size(), static_cast<size_t>(count)))));
    FreeBlock(right);

    int compared = CompareText(Pass(a, asNull), Pass(b, asNull));
    CHECK(compared == Sign(strcmp(a.c_str(), b.c_str())));
    CHECK(CompareText(Pass(b, asNull), Pass(a, asNull)) == -compared);

    int32_t blanks = count % 4096;
    Text blank = BlankText(blanks);
    CHECK(blanks <= 0 ? blank == nullptr : SameText(blank, std::string(static_cast<size_t>(blanks), ' ')));
    FreeBlock(blank);
}

void CheckArray(const std::vector<std::string>& texts) {
    TextArray array = NewTextArray();
    for (const std::string& text : texts)
        AppendText(&array, text.c_str());
    CHECK(Items(array) == texts);
    FreeTextArray(array);
}

// Truncation toward zero keeps the low 32 bits of the whole part; beyond
// what 64 bits hold, and for NaN, the result is 0.
void CheckToInt(double value) {
    int32_t result = ToInt(value);
    if (value > -1e15 && value < 1e15) {
        long long whole = static_cast<long long>(value);
        CHECK(result == static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(whole))));
    } else if (!(value > -1e19 && value < 1e19)) {
        CHECK(result == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    bool asNull = input.ConsumeBool();
    bool caseSensitive = input.ConsumeBool();
    int32_t start = input.ConsumeIntegral<int32_t>();
    int32_t limit = input.ConsumeIntegral<int32_t>();
    double number = input.ConsumeFloatingPoint<double>();
    std::string delimiter = TakeText(input, 8);
    std::string replacement = TakeText(input, 8);
    std::string text = TakeText(input, 512);
    std::string other = TakeText(input, 64);

    CheckSplit(text, delimiter, limit % 64, asNull);
    CheckReplace(text, delimiter, replacement, start % 1024, limit % 64, caseSensitive, asNull);
    CheckSmallOperations(text, other, start, asNull);
    CheckArray({text, other, delimiter, replacement});
    CheckToInt(number);
    return 0;
}
