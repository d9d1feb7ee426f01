// The settings folder on a system of the XDG base directories.
#include "host/settings/internal.h"
#include "host/settings/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char* const SEPARATOR = "/";

std::string settingsFolder() {
    return settingsFolderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

// Each folder made is for the user alone, as the XDG base directories want
// theirs made.
bool makeSettingsFolder(const std::string& folder, std::string& problem) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = "cannot make " + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}
