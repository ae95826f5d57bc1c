/*
 * Talks to the link service through files in the folder that the LINK_SERVICE environment variable
 * names. Send puts a request there, Await polls for the answer beside it, reads and deletes it,
 * and Ask joins the two for commands done in one go. A swap has two answers: the functions that
 * start one wait for the first, and Swapped collects the final one, so that a test can bring about
 * the condition in between.
 */
#include "tests/harness/unix_side.h"
#include "tests/harness/polling.h"
#include "tests/harness/test_files.h"
#include "tests/harness/text_values.h"

namespace {

std::string ServiceFolder() {
    char folder[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("LINK_SERVICE", folder, sizeof folder);
    // The length is 0 when the variable is unset, and the size needed when the buffer is too
    // small; both count as no service.
    return length && length < sizeof folder ? folder : "";
}

// Written whole under another name, then renamed: the service never reads
// half a request.
std::string Send(const std::string& line) {
    static unsigned counter;
    std::string name = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    std::string folder = ServiceFolder();
    WriteWholeFile(folder + "\\" + name + ".part", line + "\n");
    MoveFileA((folder + "\\" + name + ".part").c_str(), (folder + "\\" + name + ".req").c_str());
    // The path without an ending, to which Await adds that of the answer it wants.
    return folder + "\\" + name;
}

std::string Await(const std::string& request, const char* ending, DWORD timeoutMs) {
    std::string done = request + ending;
    // The answer is read as soon as its name exists, so it must appear there whole, just as a
    // request does.
    if (!WaitUntil([&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs))
        return "no answer from the link service";
    std::string answer = ReadWholeFile(done);
    DeleteFileA(done.c_str());
    // "ok" becomes the empty string that means success; other text is passed on as the reason.
    return answer == "ok" ? "" : answer;
}

std::string Ask(const std::string& line) {
    return Await(Send(line), ".done", 10000);
}

}  // namespace

std::string UnixPath(const std::wstring& path) {
    using Translate = char*(CDECL*)(const wchar_t*);
    // Only Wine's kernel32 exports this function; on Windows the pointer is null and the result
    // empty.
    auto translate = reinterpret_cast<Translate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* unix = translate ? translate(path.c_str()) : nullptr;
    if (!unix)
        return "";
    std::string result = unix;
    // Wine allocates the name on the process heap and leaves it to the caller to free, so it is
    // copied first.
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::string UnixSide::Problem() {
    return ServiceFolder().empty() ? "no link service runs beside the test (tests/fixtures/with_link_service.sh)" : "";
}

std::string UnixSide::Link(const std::wstring& link, const std::wstring& target) {
    // A tab parts the two paths, so that one with spaces stays a single field.
    return Ask("link " + UnixPath(link) + "\t" + UnixPath(target));
}

std::string UnixSide::SetImmutable(const std::wstring& path, bool immutable) {
    return Ask((immutable ? "immutable " : "writable ") + UnixPath(path));
}

std::string UnixSide::MapDrive(wchar_t letter, const std::string& unixDirectory) {
    // The letter is narrowed to a char, so it must be ASCII; the directory is a Unix path already
    // and goes out untranslated.
    return Ask(std::string("drive ") + static_cast<char>(letter) + "\t" + unixDirectory);
}

UnixSide::Swap UnixSide::SwapWhenGone(const std::wstring& folder, const std::wstring& aside,
                                      const std::wstring& target, const std::wstring& gone) {
    Swap swap = {Send("swap " + UnixPath(folder) + "\t" + UnixPath(aside) + "\t" + UnixPath(target) + "\tgone\t" +
                      UnixPath(gone))};
    // Without this wait the test could remove gone before the service has taken up the request.
    // The answer's text is not used here; Swapped gives the verdict.
    Await(swap.request, ".waiting.done", 10000);
    return swap;
}

UnixSide::Swap UnixSide::SwapWhenHolding(const std::wstring& folder, const std::wstring& aside,
                                         const std::wstring& target, const std::wstring& file,
                                         const std::string& text) {
    Swap swap = {Send("swap " + UnixPath(folder) + "\t" + UnixPath(aside) + "\t" + UnixPath(target) +
                      "\tcontains\t" + UnixPath(file) + "\t" + text)};
    // Waits for the first answer as SwapWhenGone does, before the test writes the text into file.
    Await(swap.request, ".waiting.done", 10000);
    return swap;
}

// Await deletes the answer once it is read, so ask once for each swap. A timeout counts as not
// swapped.
bool UnixSide::Swapped(const Swap& swap, DWORD timeoutMs) {
    return Await(swap.request, ".done", timeoutMs).empty();
}
