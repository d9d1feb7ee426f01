// Bad command lines end with status 2 and the usage text; --help is not an error.
#include "tests/isotool/tool_runner.h"

#include <gtest/gtest.h>

namespace {

struct usage_case_T {
    std::vector<std::string> arguments;
    const char* said;
};

// The usage shown after the message: the whole text without a command, else
// that command's own lines.
std::string usageFor(const std::vector<std::string>& arguments) {
    // Without a known command there is nothing narrower to show, so the whole text is expected.
    // For export the output must hold "  isotool export " on the line after "usage:"; the space at
    // the end keeps a longer command name from matching.
    if (arguments.empty() || arguments[0] == "frobnicate") return "usage: isotool COMMAND";
    return "usage:\n  isotool " + arguments[0] + " ";
}

// The numbers sit just past their limits: X 100 where 99 is the last, inset 5 where 4 is. An inset
// of 2 is in range and is refused because no --program isoedit goes with it.
const usage_case_T BAD_USAGE[] = {
    {{}, "no command given"},
    {{"frobnicate"}, "no command \"frobnicate\""},
    {{"export", "_TAMO.DAT"}, "export takes a graphic data file and a folder"},
    {{"import", "a", "b", "c"}, "import takes a folder and a graphic data file"},
    {{"check"}, "check takes one or more data files"},
    {{"map-overview", "MAP.DAT"}, "map-overview takes a map file and an output PNG"},
    {{"build", "art"}, "build takes an art folder and an output folder"},
    {{"map-export", "MAP.DAT"}, "map-export takes a map file and a folder"},
    {{"tiled-export", "world"}, "tiled-export takes a world's folder and an output folder"},
    {{"tiled-import", "map.tmx"}, "tiled-import takes a Tiled map (.tmx, .tmj, .json) and an output folder"},
    {{"world-link"}, "world-link takes one world folder"},
    {{"world-unlink", "#world=AAAA"}, "world-unlink takes a link and a folder"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png"}, "render needs the main character's cell: --at X,Y"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "100,3"},
     "the cell's X must be a number from 0 to 99"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3"}, "--at takes a cell as X,Y"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,4", "--inset", "2"}, "add --program isoedit"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,4", "--program", "isoedit", "--inset", "5"},
     "--inset must be a number from 0 to 4"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,4", "--program", "doom"},
     "--program is isoview or isoedit"},
    {{"render", "MAP.DAT", "_TAMO.DAT", "o.png", "--at", "3,4", "--zoom"}, "render has no option --zoom"},
};

TEST(IsotoolUsage, BadCommandLinesSayWhatIsWrong) {
    for (const usage_case_T& c : BAD_USAGE) {
        const tool_result_T result = runTool(c.arguments);
        EXPECT_EQ(result.status, 2) << c.said;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(usageFor(c.arguments)), std::string::npos) << result.err;
        // The line for check stands in for the rest of the usage text: it must show when the whole
        // text is due or check itself was misused, and must be missing otherwise. A tool that
        // printed everything after every mistake would fail here.
        EXPECT_EQ(result.err.find("isotool check FILE") != std::string::npos,
                  c.arguments.empty() || c.arguments[0] == "frobnicate" || c.arguments[0] == "check")
            << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// Help that was asked for goes to standard output with status 0 and leaves standard error empty,
// the reverse of a bad command line.
TEST(IsotoolUsage, HelpListsEveryCommand) {
    const tool_result_T result = runTool({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* command : {"export", "import", "render", "check", "map-overview", "build", "map-export",
                                "tiled-export", "tiled-import", "world-link", "world-unlink"}) {
        EXPECT_NE(result.out.find(std::string("isotool ") + command), std::string::npos) << command;
    }
    EXPECT_EQ(result.err, "");
}

// The argument count is right here, so the failure comes from opening the file and ends with 1,
// which sets it apart from the 2 of a bad command line.
TEST(IsotoolUsage, MissingInputIsADataProblem) {
    const tool_result_T result = runTool({"map-overview", "/nonexistent/MAP.DAT", "/tmp/o.png"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannot open /nonexistent/MAP.DAT"), std::string::npos) << result.err;
}

}  // namespace
