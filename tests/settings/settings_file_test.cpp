// The settings file on disk: nothing is written until the user changes a
// setting, a change is written whole, and a damaged file is named, gives
// the defaults and is kept aside when the next change is written.
#include "host/settings/settings.h"
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where the settings folder comes from: XDG_CONFIG_HOME, or Windows'
// APPDATA.
#ifdef _WIN32
constexpr const char* CONFIG_VARIABLE = "APPDATA";
// Windows keeps the environment in UTF-16: the value goes in as a user's
// folder name in any language does.
std::wstring wide(const char* utf8) {
    return fs::path(std::u8string(utf8, utf8 + std::strlen(utf8))).wstring();
}
void setVariable(const char* name, const char* value) { _wputenv_s(wide(name).c_str(), wide(value).c_str()); }
#else
constexpr const char* CONFIG_VARIABLE = "XDG_CONFIG_HOME";
void setVariable(const char* name, const char* value) {
    if (value[0] == '\0') {
        unsetenv(name);
    } else {
        setenv(name, value, 1);
    }
}
#endif

std::string said_here;
void hear(const char* text, std::size_t length) { said_here.append(text, length); }

// What the settings said on standard error while `doing` ran.
template <typename doing_T>
std::string saidWhile(doing_T doing) {
    said_here.clear();
    setErrorSink(hear);
    doing();
    setErrorSink(nullptr);
    return said_here;
}

class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("iso-settings-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const char* was = std::getenv(CONFIG_VARIABLE);
        old_config = was != nullptr ? was : "";
        setVariable(CONFIG_VARIABLE, (root / "config").string().c_str());
        file = settingsFile();
        ASSERT_EQ(file.parent_path(), root / "config" / "isoworld");
    }
    void TearDown() override {
        setVariable(CONFIG_VARIABLE, old_config.c_str());
        fs::remove_all(root);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void place(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // loadSettings, with what it said on standard error.
    settings_T load(std::string& said) {
        settings_T settings;
        said = saidWhile([&] { settings = loadSettings("isoview"); });
        return settings;
    }
    fs::path root, file;
    std::string old_config;
};

TEST_F(SettingsFile, NothingIsWrittenUntilTheUserChangesSomething) {
    std::string said;
    EXPECT_EQ(load(said), settings_T{});
    EXPECT_EQ(said, "");
    // Remembering what the settings already say changes nothing.
    rememberFullscreen(false);
    rememberScale(0, 0, 0);
    EXPECT_FALSE(fs::exists(root / "config")) << "a run without changes made the settings folder";

    rememberFullscreen(true);
    ASSERT_TRUE(fs::is_regular_file(file));
#ifndef _WIN32
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
    rememberScale(2, 1300, 990);
    EXPECT_EQ(fs::directory_iterator(file.parent_path())->path(), file) << "a temporary file was left";

    settings_T expected;
    expected.fullscreen = true;
    expected.scale = 2;
    expected.window_width = 1300;
    expected.window_height = 990;
    EXPECT_EQ(load(said), expected);
    EXPECT_EQ(said, "");
}

TEST_F(SettingsFile, AChangeKeepsTheUsersOwnLines) {
    place("# mine\nscreenshot_key = Ctrl+F12\n");
    std::string said;
    const settings_T settings = load(said);
    EXPECT_EQ(said, "");
    EXPECT_TRUE(settings.screenshot_key.ctrl);
    rememberFullscreen(true);
    const std::string text = read(file);
    EXPECT_EQ(text.substr(0, 33), "# mine\nscreenshot_key = Ctrl+F12\n");
    EXPECT_TRUE(load(said).fullscreen);
    EXPECT_TRUE(load(said).screenshot_key.ctrl);
}

TEST_F(SettingsFile, ADamagedFileIsNamedAndKeptAside) {
    const std::string damaged = "scale = 2\nfullscreen = yes\nscael = 3\n";
    place(damaged);
    std::string said;
    EXPECT_EQ(load(said), settings_T{}) << "a damaged file gives the defaults, all of them";
    EXPECT_EQ(said, "isoview: the settings file " + file.string() +
                        " is damaged at line 3 (no setting is called 'scael'); using the defaults\n");
    EXPECT_EQ(read(file), damaged) << "reading changed the file";

    said = saidWhile([] { rememberFullscreen(true); });
    EXPECT_NE(said.find("settings.conf.bak"), std::string::npos) << said;
    EXPECT_EQ(read(file.parent_path() / "settings.conf.bak"), damaged);
    settings_T expected;
    expected.fullscreen = true;
    EXPECT_EQ(load(said), expected);
    EXPECT_EQ(said, "");
}

// A user's folders are named in the user's language: the settings are
// written there and read back from there.
TEST_F(SettingsFile, AFolderNamedInAnyLanguageKeepsTheSettings) {
    const std::string config = (root / "config").string() + "/Einstellungen été 設定";
    setVariable(CONFIG_VARIABLE, config.c_str());
    std::string said;
    load(said);
    said = saidWhile([] { rememberScale(3, 1920, 1440); });
    EXPECT_EQ(said, "");
    const fs::path folder = fs::path(std::u8string(config.begin(), config.end())) / "isoworld";
    EXPECT_TRUE(fs::is_regular_file(folder / "settings.conf")) << "not in the folder so named";
    const settings_T settings = load(said);
    EXPECT_EQ(said, "");
    EXPECT_EQ(settings.scale, 3) << "written but not read back";
}

TEST_F(SettingsFile, WhatCannotBeReadGivesTheDefaults) {
    fs::create_directories(file);  // a folder where the file should be
    std::string said;
    EXPECT_EQ(load(said), settings_T{});
    EXPECT_EQ(said, "isoview: cannot read the settings in " + file.string() +
                        " (not a file); using the defaults\n");
    fs::remove(file);
    place(std::string(70000, '#'));
    EXPECT_EQ(load(said), settings_T{});
    EXPECT_NE(said.find("(too long for a settings file)"), std::string::npos) << said;
    // A change cannot be written over a folder, and says so.
    fs::remove(file);
    fs::create_directories(file);
    load(said);
    said = saidWhile([] { rememberFullscreen(true); });
    EXPECT_EQ(said.rfind("isoview: settings not saved in " + file.string() + ": ", 0), 0U) << said;
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
