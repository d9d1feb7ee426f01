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
#include <cstring>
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

// "" for a folder already, or one made now (the last part only); else why
// it is none.
std::string whyNoFolder(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? "" : "is not a folder";
    if (errno != ENOENT && errno != ENOTDIR)
        return std::string("cannot be looked at: ") + std::strerror(errno);
    if (mkdir(path.c_str(), 0755) == 0) return "";
    return std::string("cannot be made: ") + std::strerror(errno);
}

void passOver(std::string& passed_over, const std::string& what) {
    passed_over += (passed_over.empty() ? "" : "; ") + what;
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

pictures_folder_T picturesFolder() {
    pictures_folder_T found;
    const std::string home = environment("HOME");
    std::string configured = environment(KEY);
    std::string named_by = KEY;
    if (!configured.empty() && !isAbsolute(configured)) {
        passOver(found.passed_over, std::string(KEY) + " (" + configured + ") is not an absolute path");
    }
    if (!isAbsolute(configured)) {
        std::string config = environment("XDG_CONFIG_HOME");
        if (!isAbsolute(config)) config = isAbsolute(home) ? home + "/.config" : "";
        named_by = config + "/user-dirs.dirs";
        configured = config.empty() ? "" : userDirsPictures(readText(named_by), home);
    }
    if (isAbsolute(configured)) {
        const std::string why = whyNoFolder(configured);
        if (why.empty()) {
            found.path = configured;
            return found;
        }
        passOver(found.passed_over, "the pictures folder " + configured + " (" + named_by + ") " + why);
    }
    if (isAbsolute(home)) {
        const std::string why = whyNoFolder(home + "/Pictures");
        if (why.empty()) {
            found.path = home + "/Pictures";
            return found;
        }
        passOver(found.passed_over, home + "/Pictures " + why);
    }
    found.path = currentFolder();
    return found;
}
