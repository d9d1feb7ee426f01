// The DOS current folder: the process's working directory, as UTF-8.
#include "pc/pc.h"
#include "pc/windows_text.h"

#include <windows.h>

#include <cstring>
#include <vector>

bool dosCurrentFolder(char* path, std::size_t size) {
    // With no buffer the call returns the length needed, counting the terminating null, so the
    // vector below fits exactly.
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0 || size == 0) return false;
    std::vector<wchar_t> wide(length);
    if (GetCurrentDirectoryW(length, wide.data()) == 0) return false;
    const std::string text = utf8Text(wide.data());
    // A path that does not fit is refused whole, leaving the caller's buffer untouched.
    if (text.size() + 1 > size) return false;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return true;
}
