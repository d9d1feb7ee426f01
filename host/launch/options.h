#pragma once
// The two programs' command-line options. They are one table,
// LAUNCH_OPTIONS (option_table.cpp): the parser reads it, --help and the
// message for a wrong option print it, and a test holds the manual pages
// and the README to it. A new option is a new row there and, when it needs
// one, a field here.
#include <optional>
#include <span>
#include <string>

// What a command line asked for; what it leaves unset comes from the
// settings file, or is the default.
struct launch_options_T {
    bool help = false;
    bool version = false;
    std::optional<bool> fullscreen;  // --fullscreen or --window, the last one given
    std::optional<int> scale;        // --scale N
    std::string world;               // --world DIR; "" for the current folder
    bool vsync = false;
    // Recordings (docs/DATA.md), as absolute paths from the start folder.
    std::string record;    // --record FILE
    std::string replay;    // --replay FILE
    std::string timedemo;  // --timedemo FILE
    bool replay_anyway = false;
};

struct option_T {
    const char* name;      // "--scale"
    const char* alias;     // a second name ("-h"), or nullptr
    const char* argument;  // what it takes ("N", "DIR"), or nullptr for a switch
    const char* help;      // one line for --help, the manual pages and the README
    // Takes an appearance of the option with its argument ("" for a
    // switch); returns what is wrong with the argument, or "". A path is
    // taken as written: --world makes the world's folder the current one
    // only after every option is taken, so a path of another option is
    // still read from the start folder (absolutePath).
    std::string (*take)(launch_options_T& options, const std::string& argument);
};

std::span<const option_T> launchOptions();

struct parsed_options_T {
    launch_options_T options;
    std::string error;  // "" for a sound command line, else one line: "unknown option --fulscreen"
};

// Every option in the order given; a word that is no option (and every
// word after "--") is ignored. A wrong option anywhere makes the whole
// line wrong, also beside --help.
parsed_options_T parseLaunchOptions(int argc, const char* const* argv);

// The options part of the usage: one line an option, "  --scale N        ...".
std::string optionLines();

// `path` as an absolute path from the current folder, "" when it cannot
// be told.
std::string absolutePath(const std::string& path);
