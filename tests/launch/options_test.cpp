// The programs' command lines, against what they ask for or the one line
// that says what is wrong with them.
#include "host/launch/options.h"

#include "base/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// The options as one line of text, for comparing a whole outcome at once.
std::string summary(const parsed_options_T& parsed) {
    if (!parsed.error.empty()) return "error: " + parsed.error;
    const launch_options_T& o = parsed.options;
    std::ostringstream text;
    if (o.help) text << " help";
    if (o.version) text << " version";
    if (o.fullscreen.has_value()) text << (*o.fullscreen ? " fullscreen" : " window");
    if (o.scale.has_value()) text << " scale=" << *o.scale;
    if (!o.world.empty()) text << " world=" << o.world;
    if (o.vsync) text << " vsync";
    if (!o.record.empty()) text << " record=" << o.record;
    if (!o.replay.empty()) text << " replay=" << o.replay;
    if (!o.timedemo.empty()) text << " timedemo=" << o.timedemo;
    if (o.replay_anyway) text << " anyway";
    return text.str().empty() ? "-" : text.str().substr(1);
}

parsed_options_T parse(const std::vector<std::string>& words) {
    std::vector<const char*> argv = {"isoview"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    return parseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

struct case_T {
    std::vector<std::string> words;
    std::string expected;
};

// A path from the root as the system makes it absolute: itself on Linux,
// on the current drive on Windows.
std::string fromRoot(const std::string& path) {
    const std::u8string text = std::filesystem::absolute(utf8Path(path)).lexically_normal().u8string();
    return std::string(text.begin(), text.end());
}

TEST(LaunchOptions, CommandLines) {
    const case_T cases[] = {
        {{}, "-"},
        // Words that are no options are ignored, as they always were.
        {{"extra", "/fullscreen", "-"}, "-"},
        {{"--", "--fulscreen", "-x"}, "-"},
        {{"--fullscreen"}, "fullscreen"},
        {{"--window"}, "window"},
        // Of the two, the last one given stands.
        {{"--fullscreen", "--window"}, "window"},
        {{"--window", "word", "--fullscreen"}, "fullscreen"},
        {{"--scale", "3"}, "scale=3"},
        {{"--scale=2"}, "scale=2"},
        {{"--scale", "1", "--scale", "16"}, "scale=16"},
        {{"--scale", "07"}, "scale=7"},
        {{"--world", "my world"}, "world=my world"},
        {{"--world=-odd"}, "world=-odd"},
        {{"-h"}, "help"},
        {{"--help", "--version"}, "help version"},
        {{"--fullscreen", "--scale", "2", "--world", "w", "more"}, "fullscreen scale=2 world=w"},
        {{"--fulscreen"}, "error: unknown option --fulscreen"},
        {{"--fullscreen", "-x"}, "error: unknown option -x"},
        {{"--Fullscreen"}, "error: unknown option --Fullscreen"},
        {{"--full"}, "error: unknown option --full"},
        {{"--help", "--nope"}, "error: unknown option --nope"},
        {{"--fullscreen=yes"}, "error: --fullscreen takes no argument"},
        {{"--scale"}, "error: --scale needs its argument N"},
        {{"--scale="}, "error: --scale needs its argument N"},
        {{"--world"}, "error: --world needs its argument DIR"},
        {{"--world="}, "error: --world needs its argument DIR"},
        {{"--record", "/runs/a.isorec", "--replay=/runs/b.isorec"},
         "record=" + fromRoot("/runs/a.isorec") + " replay=" + fromRoot("/runs/b.isorec")},
        {{"--timedemo", "/runs/../walk.isorec", "--replay-anyway"},
         "timedemo=" + fromRoot("/walk.isorec") + " anyway"},
        {{"--record", "/Läufe 走/a.isorec"}, "record=" + fromRoot("/Läufe 走/a.isorec")},
        {{"--record"}, "error: --record needs its argument FILE"},
        {{"--replay="}, "error: --replay needs its argument FILE"},
        {{"--replay-anyway=yes"}, "error: --replay-anyway takes no argument"},
    };
    for (const case_T& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += " [" + word + "]";
        EXPECT_EQ(summary(parse(c.words)), c.expected) << "command line:" << line;
    }
}

TEST(LaunchOptions, ScaleIsAWholeNumberFromOneToSixteen) {
    for (const char* wrong : {"0", "17", "-1", "+2", "2.5", "two", "2x", " 2", "99999999999999999999"}) {
        EXPECT_EQ(summary(parse({"--scale", wrong})),
                  std::string("error: --scale takes a whole number from 1 to 16, not '") + wrong + "'")
            << wrong;
    }
}

// A recording's path is taken from the folder the program starts in, as
// the user typed it there, before --world changes the folder.
TEST(LaunchOptions, ARecordingsPathIsTheStartFolders) {
    const std::string here = (std::filesystem::current_path() / "run.isorec").string();
    EXPECT_EQ(summary(parse({"--world", "elsewhere", "--record", "run.isorec"})),
              "world=elsewhere record=" + here);
}

TEST(LaunchOptions, HelpLinesFitATerminal) {
    const std::string lines = optionLines();
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        EXPECT_LE(end - start, 80U) << "too wide for a terminal: " << lines.substr(start, end - start);
        start = end + 1;
    }
}

}  // namespace
