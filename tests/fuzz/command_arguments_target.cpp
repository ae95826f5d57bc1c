// The opener's splitter on any UTF-16 line, and on lines made by quoting a
// list of arguments, which it must give back exactly; the reader by
// Windows' rules on the same lines.
#include "frame/core/command_arguments.h"
#include "frame/core/program_arguments.h"
#include "target_support.h"

#include <vector>

namespace {

bool IsSeparator(unsigned c) {
    return c >= 0x01 && c <= 0x20;
}

// The input's pairs of bytes as UTF-16 code units, up to the first zero.
std::wstring WideLine(const uint8_t* data, size_t size) {
    std::wstring line;
    for (size_t i = 0; i + 1 < size; i += 2) {
        wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
        if (!unit)
            break;
        line += unit;
    }
    return line;
}

// Every wide item stands in the line in its place, after the one before it,
// with no double quote; one that is empty or holds a separator was quoted.
void CheckAnyWideLine(const std::wstring& line) {
    WideArgument argument;
    const wchar_t* from = line.c_str();
    for (bool found = FirstWideArgument(line.c_str(), &argument); found; found = NextWideArgument(&argument)) {
        CHECK(argument.start >= from && argument.length >= 0);
        CHECK(argument.start + argument.length <= line.c_str() + line.size());
        CHECK(argument.next >= argument.start + argument.length);
        bool separated = argument.length == 0;
        for (int32_t i = 0; i < argument.length; i++) {
            CHECK(argument.start[i] != L'"');
            separated = separated || IsSeparator(argument.start[i]);
        }
        if (separated)
            CHECK(argument.start > line.c_str() && argument.start[-1] == L'"');
        from = argument.start + argument.length;
    }
}

// The input's pairs of bytes as UTF-16 code units, made arguments: a zero
// unit ends each.
std::vector<std::wstring> WideArguments(const uint8_t* data, size_t size) {
    std::vector<std::wstring> arguments(1);
    for (size_t i = 0; i + 1 < size; i += 2) {
        wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
        if (unit)
            arguments.back() += unit;
        else
            arguments.emplace_back();
    }
    return arguments;
}

// The input's arguments, a double quote of their own turned into a letter,
// each quoted after the program's path: the splitter gives them back
// exactly.
void CheckQuotedWideArguments(const uint8_t* data, size_t size) {
    std::vector<std::wstring> arguments = WideArguments(data, size);
    for (std::wstring& argument : arguments) {
        for (wchar_t& unit : argument)
            unit = unit == L'"' ? L'q' : unit;
    }
    std::wstring line = L"\"C:\\program files\\program.exe\"";
    for (const std::wstring& argument : arguments)
        line += L" \"" + argument + L"\"";
    WideArgument argument;
    size_t count = 0;
    for (bool found = FirstWideArgument(line.c_str(), &argument); found; found = NextWideArgument(&argument)) {
        CHECK(count < arguments.size());
        CHECK(arguments[count] == std::wstring(argument.start, argument.length));
        count++;
    }
    CHECK(count == arguments.size());
}

// An argument as Windows' rules want it quoted: in double quotes, each
// quote escaped and each run of backslashes before a quote (the closing one
// too) doubled.
std::wstring QuotedForWindows(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            backslashes++;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// By Windows' rules: on any line the arguments stay inside their block (the
// sanitizers watch every write) and come one after the other; arguments
// quoted as the rules want (zero units end them in the input) read back
// exactly.
void CheckProgramArguments(const uint8_t* data, size_t size) {
    std::wstring line = WideLine(data, size);
    ProgramArguments read = ReadProgramArguments(line.c_str());
    CHECK((read.count == 0) == (read.text == nullptr));
    const wchar_t* argument = read.text;
    for (int32_t i = 0; i < read.count; i++)
        argument = ArgumentAfter(argument);
    CHECK(static_cast<size_t>(argument - read.text) <= line.size() + 1);
    FreeBlock(read.text);

    std::vector<std::wstring> arguments = WideArguments(data, size);
    std::wstring quoted = L"\"C:\\program files\\program.exe\"";
    for (const std::wstring& each : arguments)
        quoted += L" " + QuotedForWindows(each);
    read = ReadProgramArguments(quoted.c_str());
    CHECK(read.count == static_cast<int32_t>(arguments.size()));
    argument = read.text;
    for (const std::wstring& each : arguments) {
        CHECK(each == argument);
        argument = ArgumentAfter(argument);
    }
    FreeBlock(read.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAnyWideLine(WideLine(data, size));
    CheckQuotedWideArguments(data, size);
    CheckProgramArguments(data, size);
    return 0;
}
