#pragma once
// File names are UTF-8 everywhere in this program. std::filesystem takes a
// narrow name in the system's own character set, which on Linux is UTF-8
// but on Windows is a legacy code page: a name goes through this instead,
// which reads it as UTF-8 on every system. A path's .string() is UTF-8 on
// both already.
#include <filesystem>
#include <string>

inline std::filesystem::path utf8Path(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
