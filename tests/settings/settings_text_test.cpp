// The settings file's text: what each line means, the one line that makes a
// file count for nothing, and rewriting that keeps what the user wrote.
#include "host/settings/settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Puts a read result on one line, so the tables below can compare it with plain text. A bad line
// hides the settings, as the file then counts for nothing.
std::string summary(const settings_read_T& read) {
    if (read.bad_line != 0) return "line " + std::to_string(read.bad_line) + ": " + read.problem;
    const settings_T& s = read.settings;
    std::ostringstream text;
    // Switches appear only where they differ from the defaults, which is why pause_when_hidden
    // shows as "no-pause" when off. An empty file therefore gives just "scale 0 key PrintScreen".
    text << "scale " << s.scale << (s.fullscreen ? " fullscreen" : "") << (s.vsync ? " vsync" : "")
         << (s.pause_when_hidden ? "" : " no-pause") << " key " << keyChordName(s.screenshot_key);
    // A width of 0 means that no window size is set, as after "window_size = none".
    if (s.window_width != 0) text << " size " << s.window_width << "x" << s.window_height;
    return text.str();
}

TEST(SettingsText, Lines) {
    // Names and values are read in either case, and spaces and a carriage return around them are
    // dropped. Scale 0 is how auto is kept, yet a written "scale = 0" is refused. Modifiers come
    // back in the order Ctrl, Alt, Shift, however the user wrote them.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "scale 0 key PrintScreen"},
        {"# only a comment\n\n   \n\t# another\n", "scale 0 key PrintScreen"},
        {"scale = 3\n", "scale 3 key PrintScreen"},
        {"  SCALE=auto  \r\n", "scale 0 key PrintScreen"},
        {"fullscreen = yes\nvsync = On\npause_when_hidden = false\n",
         "scale 0 fullscreen vsync no-pause key PrintScreen"},
        {"screenshot_key = ctrl+f12", "scale 0 key Ctrl+F12"},
        {"screenshot_key = Shift + Alt + KeyP\n", "scale 0 key Alt+Shift+KeyP"},
        {"window_size = 1400x1000\n", "scale 0 key PrintScreen size 1400x1000"},
        {"window_size = 1400 X 1000\nwindow_size = none\n", "scale 0 key PrintScreen"},
        // The later of two lines for one setting stands.
        {"scale = 2\nscale = 4\n", "scale 4 key PrintScreen"},
        {"scale = 2\nscael = 3\n", "line 2: no setting is called 'scael'"},
        {"fullscreen\n", "line 1: not name = value"},
        {"scale = 0\n", "line 1: scale takes a whole number from 1 to 16, or auto, not '0'"},
        {"scale = 17\n", "line 1: scale takes a whole number from 1 to 16, or auto, not '17'"},
        {"scale = 2.5\n", "line 1: scale takes a whole number from 1 to 16, or auto, not '2.5'"},
        {"scale =\n", "line 1: scale takes a whole number from 1 to 16, or auto, not ''"},
        {"fullscreen = maybe\n", "line 1: fullscreen takes yes or no, not 'maybe'"},
        // A comment is a line of its own.
        {"fullscreen = no # small\n", "line 1: fullscreen takes yes or no, not 'no # small'"},
        {"screenshot_key = Hyper+F12\n",
         "line 1: screenshot_key takes a key's name other than Escape, F1, F11 and Alt+Enter, such as "
         "PrintScreen or Ctrl+F12, not "
         "'Hyper+F12'"},
        {"screenshot_key = Ctrl+\n",
         "line 1: screenshot_key takes a key's name other than Escape, F1, F11 and Alt+Enter, such as "
         "PrintScreen or Ctrl+F12, not "
         "'Ctrl+'"},
        {"window_size = 100x100\n",
         "line 1: window_size takes width x height, such as 1280x960, or none, not '100x100'"},
        {"window_size = 1280x\n",
         "line 1: window_size takes width x height, such as 1280x960, or none, not '1280x'"},
        {"scale = 2\n\x7f"
         "ELF\1\2\n",
         "line 2: not name = value"},
    };
    for (const auto& c : cases) EXPECT_EQ(summary(readSettingsText(c.text)), c.expected) << c.text;
    // The length is given because the string would otherwise end at the zero byte after "x" and
    // the test would never reach it.
    const std::string binary("scale = 2\nx\0y = 1\n", 17);
    EXPECT_EQ(summary(readSettingsText(binary)), "line 2: not text");
}

TEST(SettingsText, ANewFileExplainsEverySettingAndReadsBack) {
    settings_T settings;
    settings.scale = 3;
    settings.fullscreen = true;
    settings.pause_when_hidden = false;
    settings.screenshot_key = {0x45, true, false, false};  // Ctrl+F12
    settings.window_width = 1999;
    settings.window_height = 1450;
    // With no old text to keep, settingsText writes a whole new file.
    const std::string text = settingsText("", settings);
    const settings_read_T read = readSettingsText(text);
    EXPECT_EQ(read.bad_line, 0) << read.problem;
    EXPECT_EQ(read.settings, settings);
    for (const char* name :
         {"scale", "fullscreen", "vsync", "pause_when_hidden", "screenshot_key", "window_size"}) {
        // The leading newline makes the name match only at the start of a line, not inside a
        // comment.
        const std::size_t line = text.find(std::string("\n") + name + " = ");
        ASSERT_NE(line, std::string::npos) << name;
        // `line` is the newline just before the name, so searching back from `line - 1` finds the
        // end of the line before the comment, and one further is the comment's first character. In
        // "# a\n# b\nscale = 3", `line` is 7, the search finds 3, and character 4 is '#'. If the
        // comment is the file's first line, npos + 1 wraps to 0, which is right as well.
        EXPECT_EQ(text[text.rfind('\n', line - 1) + 1], '#') << name << " has no comment above it";
    }
    EXPECT_EQ(readSettingsText(settingsText("", settings_T{})).settings, settings_T{});
}

TEST(SettingsText, RewritingKeepsWhatTheUserWrote) {
    // The odd capitals, missing spaces and trailing blanks are deliberate: a rewrite that tidied
    // unchanged lines would show.
    const std::string mine =
        "# my own words\n"
        "FullScreen = YES   \n"
        "scale=2\n"
        "\n"
        "screenshot_key = ctrl+F12 \n";
    settings_T settings = readSettingsText(mine).settings;
    // Nothing changed: the text is as it was, but for the settings it lacks.
    const std::string same = settingsText(mine, settings);
    // The user's text must come back byte for byte as the beginning; settings it lacks, such as
    // vsync, are added after it with their current values.
    EXPECT_EQ(same.substr(0, mine.size()), mine);
    EXPECT_NE(same.find("\nvsync = no\n"), std::string::npos);
    EXPECT_EQ(readSettingsText(same).settings, settings);
    // A change rewrites only its own line.
    settings.scale = 3;
    // Both changed lines take the plain "name = value" form, while the comment, the empty line and
    // the screenshot_key line with its trailing blank stay as they were.
    settings.fullscreen = false;
    const std::string rewritten =
        "# my own words\nfullscreen = no\nscale = 3\n\nscreenshot_key = ctrl+F12 \n\n# Show each";
    // Only the beginning is compared, up to the first words of the first added comment, so later
    // explanations can be reworded without breaking this test.
    EXPECT_EQ(settingsText(mine, settings).substr(0, rewritten.size()), rewritten);
}

// Escape ends the program and answers the unsaved question; F1, F11 and
// Alt+Enter are the window's help and fullscreen. A screenshot key that
// would take any of them is refused.
TEST(SettingsText, AScreenshotKeyLeavesTheKeysThatDoTheirOwnWork) {
    const std::string refused =
        "line 1: screenshot_key takes a key's name other than Escape, F1, F11 and Alt+Enter, such as "
        "PrintScreen or Ctrl+F12, not '";
    // Modifiers do not free Escape, F1 or F11 in these cases. Enter is refused both with Alt and
    // alone, and NumpadEnter is treated as Enter.
    for (const char* key :
         {"Escape", "Ctrl+Shift+Escape", "F1", "Ctrl+F1", "Shift+F11", "Alt+Enter", "Enter", "NumpadEnter"})
        EXPECT_EQ(summary(readSettingsText(std::string("screenshot_key = ") + key + "\n")),
                  refused + key + "'");
    // Ctrl or Shift makes Enter usable, and Alt is no obstacle with a key such as F2. These names
    // are already in the form keyChordName gives, so they come back unchanged.
    for (const char* key : {"Ctrl+Enter", "Shift+NumpadEnter", "F12", "Alt+F2"})
        EXPECT_EQ(summary(readSettingsText(std::string("screenshot_key = ") + key + "\n")),
                  std::string("scale 0 key ") + key);
}

TEST(SettingsText, KeyChords) {
    // Only names in keyChordName's own form survive the round trip; other spellings are read too
    // but come back changed, as "control + printscreen" does below.
    for (const char* name :
         {"PrintScreen", "Ctrl+F12", "Alt+Pause", "Ctrl+Alt+Shift+KeyS", "Shift+Numpad5"}) {
        key_chord_T chord;
        ASSERT_TRUE(readKeyChord(name, chord)) << name;
        EXPECT_EQ(keyChordName(chord), name);
    }
    key_chord_T chord;
    EXPECT_TRUE(readKeyChord("control + printscreen", chord));
    EXPECT_EQ(keyChordName(chord), "Ctrl+PrintScreen");
    // A chord needs a key, and its modifiers must stand before it, so "Ctrl" and "F12+Ctrl" both
    // fail. "Print Screen" is the label, not the name.
    for (const char* wrong : {"", "Ctrl", "Ctrl+", "+F12", "Print Screen", "F13", "Meta+F12", "F12+Ctrl"}) {
        key_chord_T kept;
        // Set beforehand so that a failed read which cleared or half filled the chord would be
        // noticed; callers keep their old chord on failure.
        kept.ctrl = true;
        EXPECT_FALSE(readKeyChord(wrong, kept)) << wrong;
        EXPECT_TRUE(kept.ctrl) << wrong << ": a wrong name changed the chord";
    }
}

TEST(SettingsText, KeyChordLabelsAreWhatTheHelpShows) {
    // Labels are for showing, not for reading back: PrintScreen gains a space that readKeyChord
    // refuses. "Key" and "Digit" are dropped, but "Numpad" stays, so that Numpad5 and Digit5 can
    // be told apart.
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"PrintScreen", "Print Screen"},    {"Ctrl+PrintScreen", "Ctrl+Print Screen"},
        {"Ctrl+F12", "Ctrl+F12"},           {"KeyP", "P"},
        {"Alt+Shift+KeyS", "Alt+Shift+S"},  {"Digit5", "5"},
        {"Shift+Numpad5", "Shift+Numpad5"}, {"Pause", "Pause"},
    };
    for (const auto& c : cases) {
        key_chord_T chord;
        ASSERT_TRUE(readKeyChord(c.name, chord)) << c.name;
        EXPECT_EQ(keyChordLabel(chord), c.label) << c.name;
    }
}

TEST(SettingsFolder, FromTheEnvironment) {
    // An absolute configuration folder wins over the home folder.
    EXPECT_EQ(settingsFolderFor("/x/config", "/home/u"), "/x/config/isoworld");
    // A relative, empty or missing configuration folder is passed over for .config in the home
    // folder.
    EXPECT_EQ(settingsFolderFor("relative", "/home/u"), "/home/u/.config/isoworld");
    EXPECT_EQ(settingsFolderFor("", "/home/u"), "/home/u/.config/isoworld");
    EXPECT_EQ(settingsFolderFor(nullptr, "/home/u"), "/home/u/.config/isoworld");
    // With no absolute folder from either, the result is empty rather than a path relative to
    // wherever the program was started.
    EXPECT_EQ(settingsFolderFor(nullptr, nullptr), "");
    EXPECT_EQ(settingsFolderFor("relative", "also-relative"), "");
}

}  // namespace
