// The settings folder on Windows: isoworld in the user's roaming
// application data (%APPDATA%, C:\Users\NAME\AppData\Roaming). The
// variable is read as Windows keeps it, in UTF-16, so that a user name in
// any language comes through whole.
#include "host/settings/internal.h"
#include "host/settings/settings.h"
#include "pc/windows_text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

const char* const SEPARATOR = "\\";

std::string settingsFolder() {
    const wchar_t* data = _wgetenv(L"APPDATA");
    if (data == nullptr || data[0] == L'\0') return "";
    return utf8Text(data) + SEPARATOR + "isoworld";
}

bool makeSettingsFolder(const std::string& folder, std::string& problem) {
    std::error_code failed;
    std::filesystem::create_directories(utf8Path(folder), failed);
    if (!failed) return true;
    problem = "cannot make " + folder + ": " + failed.message();
    return false;
}
