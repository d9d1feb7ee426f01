#pragma once
// What the window remembers between runs: its scale, fullscreen, vsync,
// whether the PC sleeps while nobody sees the window, the screenshot key
// and the window's last size. They live in a plain text file in the
// settings folder, read at start and written only when the user changes
// one of them in the window.
#include "pc/key_table.h"

#include <string>

// A key with the modifiers held with it, and no others.
struct key_chord_T {
    key_usage_T usage = 0x46;  // Print Screen
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool operator==(const key_chord_T&) const = default;
};

constexpr int LARGEST_SCALE = 16;

struct settings_T {
    int scale = 0;  // the window opens at scale x 640 x 480; 0: the largest that fits the desktop
    bool fullscreen = false;
    bool vsync = false;
    bool pause_when_hidden = true;
    key_chord_T screenshot_key;
    int window_width = 0;  // the window's size when its scale last changed; 0: none
    int window_height = 0;
    bool operator==(const settings_T&) const = default;
};

// A run's settings: the file's, with the command line's over them.
struct run_settings_T {
    settings_T settings;
    // The command line named the scale: the window opens at it also when it
    // is larger than the desktop (a remembered scale is cut to fit).
    bool scale_asked = false;
};

// ---- the text of the file (settings_text.cpp) ------------------------------

struct settings_read_T {
    settings_T settings;
    int bad_line = 0;     // the first line that is wrong, from 1; 0 when all are sound
    std::string problem;  // what is wrong with it
};

// A settings file's text; a file with any wrong line gives the defaults.
settings_read_T readSettingsText(const std::string& text);

// `text` with the lines that set something to another value than in
// `settings` rewritten, and a line (with its comment) for each setting it
// lacks; every other line, comments included, stays as it was. From ""
// the whole file with every setting explained.
std::string settingsText(const std::string& text, const settings_T& settings);

// "Ctrl+F12" and back; false for a name the PC keyboard has no key for.
bool readKeyChord(const std::string& name, key_chord_T& chord);
std::string keyChordName(const key_chord_T& chord);
// The chord as the window's help names it to the user: "Print Screen",
// "Ctrl+F12", "Alt+P" for Alt+KeyP, "Shift+5" for Shift+Digit5.
std::string keyChordLabel(const key_chord_T& chord);

// ---- the file (settings_file.cpp) ------------------------------------------

// The folder of the settings file, from the environment: XDG_CONFIG_HOME
// when it is an absolute path, else HOME's .config, with isoworld below;
// "" when neither is set.
std::string settingsFolderFor(const char* xdg_config_home, const char* home);
// The one place that says where settings live: settingsFolderFor this
// process's environment, or on Windows isoworld in APPDATA.
std::string settingsFolder();
std::string settingsFile();  // "" when settingsFolder() is ""

// Reads the settings file once, at start. A missing file gives the
// defaults without a word; an unreadable or damaged one gives them too,
// and one line on standard error, `program`'s, naming the file and the
// line.
settings_T loadSettings(const char* program);

// The user changed the window's fullscreen, or its size to another scale:
// the stored settings take it, and the file is written (atomically, its
// folder made when missing) when that changes what it says. A failure is
// one line on standard error; nothing else is said. After loadSettings.
void rememberFullscreen(bool fullscreen);
void rememberScale(int scale, int width, int height);
