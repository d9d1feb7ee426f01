// Windows keeps the user's pictures folder as a known folder, wherever the
// user moved it (another drive, OneDrive): the shell is asked for it.
#include "host/sdl/sdl_pictures_folder.h"

#include "pc/windows_text.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <vector>

pictures_folder_T picturesFolder() {
    wchar_t* path = nullptr;
    pictures_folder_T found;
    const HRESULT asked = SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &path);
    if (asked == S_OK) found.path = utf8Text(path);
    CoTaskMemFree(path);
    if (!found.path.empty()) return found;
    char code[16];
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(asked));
    found.passed_over = std::string("Windows gives no pictures folder (error 0x") + code + ")";
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> here(length + 1);
    if (length == 0 || GetCurrentDirectoryW(length + 1, here.data()) == 0) {
        found.path = ".";
    } else {
        found.path = utf8Text(here.data());
    }
    return found;
}
