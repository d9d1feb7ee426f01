// The window's typeface on Windows, which has no DejaVu of its own: the
// download holds it in the folder "fonts" beside the programs; the build
// tree's programs find it in ../fonts, as they find the shipped world.
#include "host/sdl/sdl_font.h"

#include "pc/windows_text.h"

#include <windows.h>

#include <filesystem>
#include <vector>

std::string fontFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) >=
           path.size())
        path.resize(path.size() * 2);
    const std::filesystem::path program(std::wstring(path.data(), length));
    const std::filesystem::path beside = program.parent_path() / L"fonts";
    for (const std::filesystem::path& folder : {beside, program.parent_path().parent_path() / L"fonts"}) {
        std::error_code failed;
        if (std::filesystem::is_regular_file(folder / L"DejaVuSans.ttf", failed))
            return utf8Text(folder.wstring().c_str());
    }
    return utf8Text(beside.wstring().c_str());
}
