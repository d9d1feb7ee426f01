// The settings file, settings.conf in the settings folder. It is read once
// at start and written only when the user changes a setting in the window,
// through the PC's atomic save: the file is at every moment the old one or
// the new one. A damaged file is set aside then rather than lost: it is
// kept beside the new one as settings.conf.bak.
#include "host/settings/internal.h"
#include "host/settings/settings.h"
#include "pc/pc.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* FILE_NAME = "settings.conf";
constexpr const char* BACKUP_NAME = "settings.conf.bak";
// Far more than any settings file; a larger one is something else.
constexpr std::uintmax_t LARGEST_FILE = 65536;

std::string program_name = "isoworld";
std::string file_text;  // as read, or as last written
settings_T stored;
bool damaged = false;

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

void say(const std::string& line) { writeErrorOutput((program_name + ": " + line + "\n").c_str()); }

void write() {
    const std::string folder = settingsFolder();
    if (folder.empty()) {
        say("settings not saved: there is no folder for them (no HOME)");
        return;
    }
    std::string problem;
    if (!makeSettingsFolder(folder, problem)) {
        say("settings not saved: " + problem);
        return;
    }
    const std::string text = settingsText(damaged ? "" : file_text, stored);
    const std::string file = folder + SEPARATOR + FILE_NAME;
    const std::string backup = folder + SEPARATOR + BACKUP_NAME;
    const save_outcome_T saved = saveFileAtomically(file.c_str(), damaged ? backup.c_str() : nullptr,
                                                    reinterpret_cast<const byte*>(text.data()), text.size());
    if (!saved.saved) {
        say("settings not saved in " + file + ": " + saved.reason);
        return;
    }
    if (damaged) say("settings saved in " + file + "; the damaged one is kept as " + backup);
    damaged = false;
    file_text = text;
}

void store(const settings_T& changed) {
    if (changed == stored) return;
    stored = changed;
    write();
}

}  // namespace

std::string settingsFolderFor(const char* xdg_config_home, const char* home) {
    if (isAbsolute(xdg_config_home)) return std::string(xdg_config_home) + "/isoworld";
    if (isAbsolute(home)) return std::string(home) + "/.config/isoworld";
    return "";
}

std::string settingsFile() {
    const std::string folder = settingsFolder();
    return folder.empty() ? "" : folder + SEPARATOR + FILE_NAME;
}

settings_T loadSettings(const char* program) {
    program_name = program;
    stored = settings_T{};
    file_text.clear();
    damaged = false;
    const std::string file = settingsFile();
    if (file.empty()) return stored;
    std::ostringstream text;
    std::string why;
    const std::filesystem::path path = utf8Path(file);
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::status(path, failed);
    if (status.type() == std::filesystem::file_type::not_found) return stored;
    if (failed) {
        why = failed.message();
    } else if (!std::filesystem::is_regular_file(status)) {
        why = "not a file";
    } else if (const std::uintmax_t size = std::filesystem::file_size(path, failed); failed) {
        why = failed.message();
    } else if (size > LARGEST_FILE) {
        why = "too long for a settings file";
    } else {
        std::ifstream in(path, std::ios::binary);
        if (in) text << in.rdbuf();
        if (!in) why = std::strerror(errno);
    }
    if (!why.empty()) {
        say("cannot read the settings in " + file + " (" + why + "); using the defaults");
        damaged = true;
        return stored;
    }
    const settings_read_T read = readSettingsText(text.str());
    if (read.bad_line != 0) {
        say("the settings file " + file + " is damaged at line " + std::to_string(read.bad_line) + " (" +
            read.problem + "); using the defaults");
        damaged = true;
        return stored;
    }
    file_text = text.str();
    stored = read.settings;
    return stored;
}

void rememberFullscreen(bool fullscreen) {
    settings_T changed = stored;
    changed.fullscreen = fullscreen;
    store(changed);
}

void rememberScale(int scale, int width, int height) {
    settings_T changed = stored;
    changed.scale = scale;
    changed.window_width = width;
    changed.window_height = height;
    store(changed);
}
