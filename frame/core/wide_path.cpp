#include "frame/core/wide_path.h"

#include <windows.h>
#include <string.h>

// Room for count more characters and the terminating zero.
static void MakeRoom(WidePath* path, int32_t count) {
    if (path->length + count + 1 <= path->capacity)
        return;
    int32_t capacity = path->capacity ? path->capacity * 2 : 256;
    while (capacity < path->length + count + 1)
        capacity *= 2;
    path->text = static_cast<wchar_t*>(ResizeBlock(path->text, capacity * static_cast<int32_t>(sizeof(wchar_t))));
    path->capacity = capacity;
}

void AppendToPath(WidePath* path, const wchar_t* text, int32_t count) {
    if (count < 0)
        return;
    MakeRoom(path, count);
    memcpy(path->text + path->length, text, count * sizeof(wchar_t));
    path->length += count;
    path->text[path->length] = 0;
}

void AppendCodePageToPath(WidePath* path, const char* text, uint32_t codePage) {
    if (!text || !*text)
        return;
    int count = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (count <= 1)
        return;
    MakeRoom(path, count - 1);
    MultiByteToWideChar(codePage, 0, text, -1, path->text + path->length, count);
    path->length += count - 1;
}

void AppendAnsiToPath(WidePath* path, const char* text) {
    AppendCodePageToPath(path, text, CP_ACP);
}

int32_t LengthWithoutTrailingSeparators(const wchar_t* text, int32_t length, int32_t keep) {
    while (length > keep && text[length - 1] == L'\\')
        length--;
    return length;
}

bool IsBareDrive(const wchar_t* text) {
    return text[0] && text[1] == L':' && !text[2];
}

void CutPath(WidePath* path, int32_t length) {
    if (path->text && length >= 0 && length <= path->length) {
        path->length = length;
        path->text[length] = 0;
    }
}

void ReleasePath(WidePath* path) {
    FreeBlock(path->text);
    *path = WidePath{};
}

bool BeginsWith(const wchar_t* text, const wchar_t* start) {
    int length = lstrlenW(start);
    return lstrlenW(text) >= length && CompareStringOrdinal(text, length, start, length, TRUE) == CSTR_EQUAL;
}

bool MakeLiteralPath(const wchar_t* path, WidePath* literal) {
    if (!path || !*path)
        return false;
    int32_t begin = literal->length;
    if (BeginsWith(path, L"\\\\?\\")) {
        AppendToPath(literal, path, static_cast<int32_t>(wcslen(path)));
    } else {
        DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
        if (size == 0)
            return false;
        wchar_t* full = static_cast<wchar_t*>(AllocateBlock(static_cast<int32_t>(size * sizeof(wchar_t))));
        DWORD length = GetFullPathNameW(path, size, full, nullptr);
        if (length == 0 || length >= size) {
            FreeBlock(full);
            return false;
        }
        // "\\.\C:\..." names the same as "\\?\C:\..."; "\\server\share\..."
        // is "\\?\UNC\server\share\...".
        if (BeginsWith(full, L"\\\\.\\")) {
            AppendToPath(literal, L"\\\\?\\", 4);
            AppendToPath(literal, full + 4, static_cast<int32_t>(length) - 4);
        } else if (BeginsWith(full, L"\\\\")) {
            AppendToPath(literal, L"\\\\?\\UNC\\", 8);
            AppendToPath(literal, full + 2, static_cast<int32_t>(length) - 2);
        } else {
            AppendToPath(literal, L"\\\\?\\", 4);
            AppendToPath(literal, full, static_cast<int32_t>(length));
        }
        FreeBlock(full);
    }
    CutPath(literal, LengthWithoutTrailingSeparators(literal->text, literal->length, begin + 4));
    return true;
}

Text AnsiText(const wchar_t* text) {
    if (!text || !*text)
        return nullptr;
    // The UTF-8 code page holds every character and takes no flags.
    DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(CP_ACP, flags, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return nullptr;
    Text ansi = BlankText(size - 1);
    WideCharToMultiByte(CP_ACP, flags, text, -1, ansi, size, nullptr, nullptr);
    return ansi;
}

void AddToPathList(PathList* list, const wchar_t* path, int32_t length) {
    int32_t start = list->characters.length;
    AppendBytes(&list->starts, &start, sizeof start);
    // The zero that ends this path is the list's own: it stays when the
    // next one is appended.
    AppendToPath(&list->characters, path, length);
    AppendToPath(&list->characters, L"", 1);
}

int32_t PathListCount(const PathList* list) {
    return list->starts.length / static_cast<int32_t>(sizeof(int32_t));
}

const wchar_t* PathListItem(const PathList* list, int32_t index) {
    if (index < 1)
        FatalError("数组成员引用下标必须大于等于1", 4);
    if (index > PathListCount(list))
        FatalError("数组成员引用下标超出定义范围", 1);
    int32_t start;
    memcpy(&start, list->starts.data + (index - 1) * sizeof start, sizeof start);
    return list->characters.text + start;
}

void ReleasePathList(PathList* list) {
    ReleasePath(&list->characters);
    ReleaseBuffer(&list->starts);
}
