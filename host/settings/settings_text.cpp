// The settings file is plain text, one setting a line:
//
//   # comment
//   scale = 2
//   fullscreen = no
//   screenshot_key = Ctrl+F12
//
// Blanks around the name and the value do not count, and names and values
// are read without regard to case. A blank line or one whose first mark is
// # is a comment. Any other line that is not one of the settings below with
// a value it takes is wrong, and a wrong line makes the whole file count
// for nothing (the defaults), so that a half-read file never mixes with
// them. The file is rewritten line by line, so what the user wrote stays.
#include "host/settings/settings.h"

#include <strings.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Whether the window, taking `chord` for screenshots, would take a press
// that must do its own work: Escape, which ends the program and answers the
// unsaved question; F1 and F11 (with any keys held), the help and
// fullscreen; Alt+Enter. A chord holds a press that has its keys and more.
bool takesAKeyOfItsOwn(const key_chord_T& chord) {
    const char* code = keyByUsage(chord.usage)->code;
    for (const char* own : {"Escape", "F1", "F11"}) {
        if (std::strcmp(code, own) == 0) return true;
    }
    const bool enter = std::strcmp(code, "Enter") == 0 || std::strcmp(code, "NumpadEnter") == 0;
    return enter && !chord.ctrl && !chord.shift;
}

constexpr int LARGEST_SIDE = 32767;  // what an X window can have

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool readWhole(const std::string& text, int lowest, int highest, int& number) {
    const char* end = text.data() + text.size();
    const auto [stop, failed] = std::from_chars(text.data(), end, number);
    return !text.empty() && failed == std::errc() && stop == end && number >= lowest && number <= highest;
}

bool readYesNo(const std::string& value, bool& flag) {
    for (const char* yes : {"yes", "true", "on"}) {
        if (same(value, yes)) return flag = true;
    }
    for (const char* no : {"no", "false", "off"}) {
        if (same(value, no)) return !(flag = false);
    }
    return false;
}

std::string yesNo(bool flag) { return flag ? "yes" : "no"; }

// One setting: its name, its explanation for a new file, how its value is
// read (false when wrong) and written.
struct setting_T {
    const char* name;
    const char* comment;
    const char* wrong;  // what a wrong value is told
    bool (*read)(const std::string& value, settings_T& settings);
    std::string (*write)(const settings_T& settings);
};

const setting_T SETTINGS[] = {
    {"scale",
     "# The window's size: a whole-number scale of 640 x 480 from 1 to 16, or auto\n"
     "# for the largest that fits the desktop. Resizing the window to another\n"
     "# scale writes it here.\n",
     "a whole number from 1 to 16, or auto",
     [](const std::string& value, settings_T& settings) {
         if (same(value, "auto")) return (settings.scale = 0) == 0;
         return readWhole(value, 1, LARGEST_SCALE, settings.scale);
     },
     [](const settings_T& settings) {
         return settings.scale == 0 ? std::string("auto") : std::to_string(settings.scale);
     }},
    {"fullscreen", "# Start fullscreen: yes or no. F11 and Alt+Enter write it here.\n", "yes or no",
     [](const std::string& value, settings_T& settings) { return readYesNo(value, settings.fullscreen); },
     [](const settings_T& settings) { return yesNo(settings.fullscreen); }},
    {"vsync",
     "# Show each frame at the display's rate and let the program wait for it\n"
     "# (less work, and the report's rate is the display's): yes or no.\n",
     "yes or no",
     [](const std::string& value, settings_T& settings) { return readYesNo(value, settings.vsync); },
     [](const settings_T& settings) { return yesNo(settings.vsync); }},
    {"pause_when_hidden", "# Let the program sleep while its window is minimized or covered: yes or no.\n",
     "yes or no",
     [](const std::string& value, settings_T& settings) {
         return readYesNo(value, settings.pause_when_hidden);
     },
     [](const settings_T& settings) { return yesNo(settings.pause_when_hidden); }},
    {"screenshot_key",
     "# The key that saves a screenshot: a key's name (PrintScreen, F12, KeyP, ...)\n"
     "# with Ctrl+, Alt+ or Shift+ before it, for example Ctrl+F12.\n",
     "a key's name other than Escape, F1, F11 and Alt+Enter, such as PrintScreen or Ctrl+F12",
     [](const std::string& value, settings_T& settings) {
         key_chord_T chord;
         if (!readKeyChord(value, chord) || takesAKeyOfItsOwn(chord)) return false;
         settings.screenshot_key = chord;
         return true;
     },
     [](const settings_T& settings) { return keyChordName(settings.screenshot_key); }},
    {"window_size",
     "# The window's size when its scale last changed, as width x height (1280x960),\n"
     "# or none.\n",
     "width x height, such as 1280x960, or none",
     [](const std::string& value, settings_T& settings) {
         if (same(value, "none")) return (settings.window_width = settings.window_height = 0) == 0;
         const std::size_t x = value.find_first_of("xX");
         if (x == std::string::npos) return false;
         return readWhole(trimmed(value.substr(0, x)), 640, LARGEST_SIDE, settings.window_width) &&
                readWhole(trimmed(value.substr(x + 1)), 480, LARGEST_SIDE, settings.window_height);
     },
     [](const settings_T& settings) {
         if (settings.window_width == 0) return std::string("none");
         return std::to_string(settings.window_width) + "x" + std::to_string(settings.window_height);
     }},
};

constexpr const char* FILE_HEAD =
    "# The window's settings of isoview and isoedit. The programs read them at\n"
    "# start (their command line goes over them) and write them only when you\n"
    "# change one in the window. You may change them here too: one setting a\n"
    "# line, name = value; a line that begins with # is a comment.\n";

struct line_T {
    const setting_T* setting = nullptr;  // nullptr: a comment or blank
    std::string value;
    std::string problem;  // when the line is wrong
};

line_T readLine(const std::string& raw) {
    line_T line;
    const std::string text = trimmed(raw);
    if (text.empty() || text[0] == '#') return line;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        line.problem = "not name = value";
        return line;
    }
    const std::string name = trimmed(text.substr(0, equals));
    for (const setting_T& setting : SETTINGS) {
        if (same(name, setting.name)) line.setting = &setting;
    }
    if (line.setting == nullptr) {
        line.problem = "no setting is called '" + name + "'";
        return line;
    }
    line.value = trimmed(text.substr(equals + 1));
    settings_T ignored;
    if (!line.setting->read(line.value, ignored))
        line.problem =
            std::string(line.setting->name) + " takes " + line.setting->wrong + ", not '" + line.value + "'";
    return line;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

settings_read_T readSettingsText(const std::string& text) {
    settings_read_T read;
    const std::vector<std::string> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); i++) {
        const line_T line =
            lines[i].find('\0') != std::string::npos ? line_T{nullptr, "", "not text"} : readLine(lines[i]);
        if (!line.problem.empty()) {
            read.settings = settings_T{};
            read.bad_line = static_cast<int>(i) + 1;
            read.problem = line.problem;
            return read;
        }
        if (line.setting != nullptr) line.setting->read(line.value, read.settings);
    }
    return read;
}

std::string settingsText(const std::string& text, const settings_T& settings) {
    std::string written = text.empty() ? FILE_HEAD : "";
    std::vector<const setting_T*> present;
    for (const std::string& raw : linesOf(text)) {
        const line_T line = readLine(raw);
        if (line.setting == nullptr || !line.problem.empty()) {
            written += raw + "\n";
            continue;
        }
        present.push_back(line.setting);
        settings_T was;
        line.setting->read(line.value, was);
        const std::string value = line.setting->write(settings);
        // A line that says the same in other words stays as written.
        written += line.setting->write(was) == value ? raw : std::string(line.setting->name) + " = " + value;
        written += "\n";
    }
    for (const setting_T& setting : SETTINGS) {
        if (std::find(present.begin(), present.end(), &setting) != present.end()) continue;
        written +=
            std::string("\n") + setting.comment + setting.name + " = " + setting.write(settings) + "\n";
    }
    return written;
}

bool readKeyChord(const std::string& name, key_chord_T& chord) {
    key_chord_T read;
    std::string rest = trimmed(name);
    for (std::size_t plus = rest.find('+'); plus != std::string::npos && plus + 1 < rest.size();
         plus = rest.find('+')) {
        const std::string modifier = trimmed(rest.substr(0, plus));
        if (same(modifier, "ctrl") || same(modifier, "control")) {
            read.ctrl = true;
        } else if (same(modifier, "alt")) {
            read.alt = true;
        } else if (same(modifier, "shift")) {
            read.shift = true;
        } else {
            return false;
        }
        rest = trimmed(rest.substr(plus + 1));
    }
    for (const pc_key_T& key : pcKeys()) {
        if (!same(rest, key.code)) continue;
        read.usage = key.usage;
        chord = read;
        return true;
    }
    return false;
}

std::string keyChordName(const key_chord_T& chord) {
    const pc_key_T* key = keyByUsage(chord.usage);
    std::string name = chord.ctrl ? "Ctrl+" : "";
    if (chord.alt) name += "Alt+";
    if (chord.shift) name += "Shift+";
    return name + (key != nullptr ? key->code : "PrintScreen");
}

std::string keyChordLabel(const key_chord_T& chord) {
    const pc_key_T* key = keyByUsage(chord.usage);
    std::string label = chord.ctrl ? "Ctrl+" : "";
    if (chord.alt) label += "Alt+";
    if (chord.shift) label += "Shift+";
    const std::string code = key != nullptr ? key->code : "PrintScreen";
    if (code == "PrintScreen") return label + "Print Screen";
    for (const char* prefix : {"Key", "Digit"}) {
        const std::string start = prefix;
        if (code.size() == start.size() + 1 && code.compare(0, start.size(), start) == 0)
            return label + code.substr(start.size());
    }
    return label + code;
}
