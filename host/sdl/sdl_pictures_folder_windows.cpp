// Windows keeps the user's pictures folder as a known folder, wherever the
// user moved it (another drive, OneDrive): the shell is asked for it.
#include "host/sdl/sdl_pictures_folder.h"

#include "pc/windows_text.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

std::string picturesFolder() {
    wchar_t* path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &path) == S_OK)
        folder = utf8Text(path);
    CoTaskMemFree(path);
    if (!folder.empty()) return folder;
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::vector<wchar_t> here(length + 1);
    if (length == 0 || GetCurrentDirectoryW(length + 1, here.data()) == 0) return ".";
    return utf8Text(here.data());
}
