// Windows: the program file is what GetModuleFileNameW names. The download
// (the zip) holds the shipped world in the folder "world" beside the
// programs; the build tree's programs find it in ../data, as on Linux.
#include "host/launch/program_file.h"

#include "pc/windows_text.h"

#include <windows.h>

#include <vector>

std::string programFile() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "";
        if (length < path.size()) return utf8Text(path.data());
        path.resize(path.size() * 2);
    }
}

const std::vector<const char*>& shippedWorldPlaces() {
    static const std::vector<const char*> places = {"world", "../data"};
    return places;
}
