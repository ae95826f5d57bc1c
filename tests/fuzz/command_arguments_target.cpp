// The command-line splitter on any line, and on lines made by quoting a list
// of arguments, which it must give back exactly.
#include "frame/core/command_arguments.h"
#include "target_support.h"

#include <vector>

namespace {

bool IsSeparator(unsigned char c) {
    return c >= 0x01 && c <= 0x20;
}

// Every item is whole characters, holds no double quote of its own (one may
// only be the second byte of a character) and stands in the line as it is,
// after the one before it; one that holds a separator was quoted.
void CheckAnyLine(const std::string& line) {
    TextArray items = SplitCommandArguments(line.c_str());
    size_t from = 0;
    for (int32_t i = 1; i <= TextArrayCount(items); i++) {
        std::string item = ItemOf(items, i);
        bool separated = false;
        size_t at = 0;
        while (at < item.size()) {
            size_t length = CharacterLength(item, at);
            CHECK(at + length <= item.size());
            if (length == 1) {
                CHECK(item[at] != '"');
                CHECK(static_cast<unsigned char>(item[at]) < 0x80);
                separated = separated || IsSeparator(static_cast<unsigned char>(item[at]));
            }
            at += length;
        }
        std::string sought = separated ? "\"" + item : item;
        size_t found = line.find(sought, from);
        CHECK(found != std::string::npos);
        from = found + sought.size();
    }
    FreeTextArray(items);
}

// Arguments from the input (zero bytes end them) made quotable: a double
// quote of its own becomes a letter and a lead byte that ends the argument
// is dropped, as the splitter would drop it.
std::vector<std::string> QuotableArguments(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; i++) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    for (std::string& argument : arguments) {
        std::string quotable;
        for (size_t at = 0; at < argument.size();) {
            size_t length = CharacterLength(argument, at);
            if (length == 2)
                quotable.append(argument, at, 2);
            else if (argument[at] == '"')
                quotable += 'q';
            else if (static_cast<unsigned char>(argument[at]) < 0x80)
                quotable += argument[at];
            at += length;
        }
        argument = quotable;
    }
    return arguments;
}

void CheckQuotedArguments(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = QuotableArguments(data, size);
    std::string line = "\"C:\\program files\\program.exe\"";
    for (const std::string& argument : arguments)
        line += " \"" + argument + "\"";
    TextArray items = SplitCommandArguments(line.c_str());
    CHECK(TextArrayCount(items) == static_cast<int32_t>(arguments.size()));
    for (size_t i = 0; i < arguments.size(); i++) {
        Text item = TextArrayItem(items, static_cast<int32_t>(i + 1));
        CHECK(arguments[i].empty() ? item == nullptr : SameText(item, arguments[i]));
    }
    FreeTextArray(items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    CheckAnyLine(line.substr(0, line.find('\0')));
    CheckQuotedArguments(data, size);
    return 0;
}
