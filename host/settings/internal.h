#pragma once
// What each system does its own way for the settings file.
#include <filesystem>
#include <string>

// The settings' paths are UTF-8 on every system; the file calls take them
// as such (on Windows the wide calls, whatever the system's code page).
inline std::filesystem::path utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// Between a folder and a name in a path.
extern const char* const SEPARATOR;

// Makes the folder, and those above it that are missing; false with the
// reason when it cannot.
bool makeSettingsFolder(const std::string& folder, std::string& problem);
