// The xdg user-dirs file is a shell fragment, written by xdg-user-dirs-update
// and by hand, with lines such as
//
//   # comment
//   XDG_PICTURES_DIR="$HOME/Bilder"
//
// Only two forms of value are allowed: an absolute path, or one that starts
// with $HOME. A backslash keeps the character after it; blanks around the
// "=" are forgiven. It is read, never run: nothing in it but these lines
// means anything here.
#include "host/sdl/sdl_pictures_folder.h"
#include "pc/pc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr char KEY[] = "XDG_PICTURES_DIR";
constexpr char HOME_PREFIX[] = "$HOME";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of one line, or empty when the line does not set the key in
// double quotes.
std::string quotedValue(const std::string& line) {
    const std::string text = trimmed(line);
    if (text.compare(0, sizeof KEY - 1, KEY) != 0) return "";
    const std::string after_key = trimmed(text.substr(sizeof KEY - 1));
    if (after_key.empty() || after_key[0] != '=') return "";
    const std::string rest = trimmed(after_key.substr(1));
    if (rest.size() < 2 || rest[0] != '"' || rest.back() != '"') return "";
    std::string value;
    for (std::size_t i = 1; i + 1 < rest.size(); i++) {
        if (rest[i] == '\\' && i + 2 < rest.size()) i++;
        value += rest[i];
    }
    return value;
}

// Read as the data files are: opened without waiting (a pipe under its
// name would wait for a writer), a regular file only (a link to /dev/zero
// would never end), and none longer than a user-dirs file ever is, which
// counts as no file at all.
constexpr std::size_t USER_DIRS_LIMIT = 64 * 1024;

std::string readText(const std::string& path) {
    std::FILE* file = dosOpenForReading(path.c_str());
    if (file == nullptr) return "";
    std::string text(USER_DIRS_LIMIT + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text.size() > USER_DIRS_LIMIT ? "" : text;
}

// A folder already, or made now (the last part only).
bool usableFolder(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
    return errno == ENOENT && mkdir(path.c_str(), 0755) == 0;
}

std::string currentFolder() {
    std::vector<char> path(4096);
    if (getcwd(path.data(), path.size()) == nullptr) return ".";
    return path.data();
}

}  // namespace

std::string userDirsPictures(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    while (std::getline(lines, line)) {
        const std::string value = quotedValue(line);
        if (isAbsolute(value)) {
            found = value;
        } else if (value.compare(0, sizeof HOME_PREFIX - 1, HOME_PREFIX) == 0 && isAbsolute(home)) {
            const std::string rest = value.substr(sizeof HOME_PREFIX - 1);
            if (rest.empty() || rest[0] == '/') found = home + rest;
        }
    }
    return found;
}

std::string picturesFolder() {
    const std::string home = environment("HOME");
    std::string configured = environment(KEY);
    if (!isAbsolute(configured)) {
        std::string config = environment("XDG_CONFIG_HOME");
        if (!isAbsolute(config)) config = isAbsolute(home) ? home + "/.config" : "";
        if (!config.empty()) configured = userDirsPictures(readText(config + "/user-dirs.dirs"), home);
    }
    if (isAbsolute(configured) && usableFolder(configured)) return configured;
    if (isAbsolute(home) && usableFolder(home + "/Pictures")) return home + "/Pictures";
    return currentFolder();
}
