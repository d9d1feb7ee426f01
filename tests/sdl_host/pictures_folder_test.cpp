#include "host/sdl/sdl_pictures_folder.h"

#include "tests/support/fixture_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test, then puts it back.
class TEnvironment {
public:
    TEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = getenv(name)) m_old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~TEnvironment() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(PicturesFolder, UserDirsFileForms) {
    struct case_T {
        const char* text;
        const char* expected;
    };
    const case_T cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
        {"# XDG_PICTURES_DIR=\"/old\"\n  XDG_PICTURES_DIR = \"/srv/shots\"  \n", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/u/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_MUSIC_DIR=\"/m\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", ""},
        {"XDG_PICTURES_DIR=/unquoted\n", ""},
        {"XDG_PICTURES_DIRS=\"/other\"\n", ""},
        {"", ""},
    };
    for (const case_T& c : cases) EXPECT_EQ(userDirsPictures(c.text, "/home/u"), c.expected) << c.text;
    EXPECT_EQ(userDirsPictures("XDG_PICTURES_DIR=\"$HOME/x\"\n", ""), "");
}

// The folder chosen from the environment, the user-dirs file and what exists.
TEST(PicturesFolder, FirstThatIsOrCanBeMadeAFolder) {
    const TDataFolder home;
    const std::string h = home.path();
    const TEnvironment set_home("HOME", h);
    const TEnvironment no_config("XDG_CONFIG_HOME", std::nullopt);
    fs::create_directories(h + "/.config");
    fs::create_directories(h + "/shots");
    fs::create_directories(h + "/elsewhere");
    {
        const TEnvironment pictures("XDG_PICTURES_DIR", h + "/shots");
        EXPECT_EQ(picturesFolder().path, h + "/shots");
    }
    const TEnvironment no_pictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(picturesFolder().path, h + "/Pictures");
    EXPECT_TRUE(fs::is_directory(h + "/Pictures"));

    std::ofstream(h + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(picturesFolder().path, h + "/Bilder");
    EXPECT_TRUE(fs::is_directory(h + "/Bilder"));
    {
        std::ofstream(h + "/elsewhere/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/shots\"\n";
        const TEnvironment config("XDG_CONFIG_HOME", h + "/elsewhere");
        EXPECT_EQ(picturesFolder().path, h + "/shots");
    }
    // Only the last part of a configured folder is made.
    std::ofstream(h + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/gone/Pictures\"\n";
    EXPECT_EQ(picturesFolder().path, h + "/Pictures");
    EXPECT_FALSE(fs::exists(h + "/gone"));

    // Neither is a folder: the current one (the data folder is the current folder).
    fs::remove(h + "/Pictures");
    std::ofstream(h + "/Pictures") << "a file";
    EXPECT_EQ(picturesFolder().path, h);
    const TEnvironment no_home("HOME", std::nullopt);
    EXPECT_EQ(picturesFolder().path, h);
}

// A user-dirs file that is no plain file, or a huge one, counts as none:
// Print Screen neither waits on a pipe (the program hung at its end) nor
// reads on and on from /dev/zero. Each look is given a few seconds; a pipe
// still waited on after them is fed its end so that the test can finish.
TEST(PicturesFolder, AUserDirsFileThatIsNoPlainFileOrTooLongCountsAsNone) {
    const TDataFolder home;
    const std::string h = home.path();
    const TEnvironment set_home("HOME", h);
    const TEnvironment no_config("XDG_CONFIG_HOME", std::nullopt);
    const TEnvironment no_pictures("XDG_PICTURES_DIR", std::nullopt);
    fs::create_directories(h + "/.config");
    const std::string file = h + "/.config/user-dirs.dirs";
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct case_T {
        const char* name;
        std::function<void()> arrange;
    };
    const case_T cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"a file of 100 MB",
         [&] {
             std::ofstream out(file);
             out << line;
             out.seekp(100 << 20);
             out << '\n';
         }},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        c.arrange();
        std::future<pictures_folder_T> looked = std::async(std::launch::async, picturesFolder);
        const bool answered = looked.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!answered) close(open(file.c_str(), O_WRONLY | O_NONBLOCK));
        EXPECT_TRUE(answered) << "Print Screen still reads " << file;
        EXPECT_EQ(looked.get().path, h + "/Pictures");
    }
    fs::remove_all(file);
    std::ofstream(file) << line;
    EXPECT_EQ(picturesFolder().path, h + "/Bilder") << "a plain file is read";
}

// A folder the user named that cannot be used is passed over with the
// reason, and so is ~/Pictures on the way to the current folder; a folder
// found where it was looked for first says nothing.
TEST(PicturesFolder, SaysWhyANamedFolderIsPassedOver) {
    const TDataFolder home;
    const std::string h = home.path();
    const TEnvironment set_home("HOME", h);
    const TEnvironment no_config("XDG_CONFIG_HOME", std::nullopt);
    fs::create_directories(h + "/.config");
    std::ofstream(h + "/a-file") << "not a folder";
    const std::string dirs = h + "/.config/user-dirs.dirs";
    struct case_T {
        const char* name;
        std::optional<std::string> environment;  // XDG_PICTURES_DIR
        std::string user_dirs;                   // the user-dirs file's text
        bool pictures_is_a_file;                 // ~/Pictures is a plain file
        std::string folder;
        std::string passed_over;
    };
    const case_T cases[] = {
        {"nothing named", std::nullopt, "", false, h + "/Pictures", ""},
        {"a folder named and made", h + "/shots", "", false, h + "/shots", ""},
        {"a file named", h + "/a-file", "", false, h + "/Pictures",
         "the pictures folder " + h + "/a-file (XDG_PICTURES_DIR) is not a folder"},
        {"a folder under a file", h + "/a-file/shots", "", false, h + "/Pictures",
         "the pictures folder " + h + "/a-file/shots (XDG_PICTURES_DIR) cannot be made: Not a directory"},
        {"a folder two levels down", h + "/gone/shots", "", false, h + "/Pictures",
         "the pictures folder " + h +
             "/gone/shots (XDG_PICTURES_DIR) cannot be made: No such file or directory"},
        {"a relative path, the user-dirs file's folder used", "shots", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         false, h + "/Bilder", "XDG_PICTURES_DIR (shots) is not an absolute path"},
        {"a file in the user-dirs file", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/a-file\"\n", false,
         h + "/Pictures", "the pictures folder " + h + "/a-file (" + dirs + ") is not a folder"},
        {"a file named and ~/Pictures a file", h + "/a-file", "", true, h,
         "the pictures folder " + h + "/a-file (XDG_PICTURES_DIR) is not a folder; " + h +
             "/Pictures is not a folder"},
        {"nothing named and ~/Pictures a file", std::nullopt, "", true, h, h + "/Pictures is not a folder"},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(h + "/Pictures");
        fs::remove_all(h + "/Bilder");
        fs::remove_all(h + "/shots");
        if (c.pictures_is_a_file) std::ofstream(h + "/Pictures") << "a file";
        std::ofstream(dirs) << c.user_dirs;
        const TEnvironment pictures("XDG_PICTURES_DIR", c.environment);
        const pictures_folder_T found = picturesFolder();
        EXPECT_EQ(found.path, c.folder);
        EXPECT_EQ(found.passed_over, c.passed_over);
        EXPECT_FALSE(fs::exists(h + "/gone"));
    }
}
