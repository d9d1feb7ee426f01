// The settings folder on Windows: isoworld in the user's roaming
// application data (APPDATA).
#include "host/settings/internal.h"
#include "host/settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

const char* const SEPARATOR = "\\";

std::string settingsFolder() {
    const char* data = std::getenv("APPDATA");
    if (data == nullptr || data[0] == '\0') return "";
    return std::string(data) + SEPARATOR + "isoworld";
}

bool makeSettingsFolder(const std::string& folder, std::string& problem) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!failed) return true;
    problem = "cannot make " + folder + ": " + failed.message();
    return false;
}
