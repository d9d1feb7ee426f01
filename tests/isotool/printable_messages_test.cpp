// What isotool says about a file may quote the file (a parser's "last
// read", a layer's name, a character of a text grid, a recording's program
// name, a file name from a manifest): control characters and bytes that are not UTF-8 reach the terminal
// only as \xHH, and the message keeps saying where the fault is.
#include "host/replay/recording.h"
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first byte a terminal could take for a command, or that is not
// UTF-8 (the cases' messages are otherwise ASCII but for "é"), as an index.
std::size_t firstUnsafeByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); i++) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA9) {
            i++;  // é
            continue;
        }
        if ((c < 0x20 && c != '\n') || c >= 0x7F) return i;
    }
    return std::string::npos;
}

std::string recordingOfProgram(const std::string& program) {
    recording_header_T header;
    header.program = program;
    header.version = "1.0";
    std::vector<byte> file;
    appendHeader(file, header);
    record_T last{Erecord_end, 0, 0, 0, 0, 0};
    appendRecord(file, last, {Erecord_end, 1, 10, 0, 0, 0});
    return {file.begin(), file.end()};
}

struct echo_case_T {
    const char* what;
    std::function<void()> prepare;  // writes the input in the current folder
    std::vector<std::string> arguments;
    std::vector<std::string> said;  // each part of standard error, escaped where it quotes the input
};

TEST(IsotoolMessages, QuotedInputCannotDriveTheTerminal) {
    TDataFolder folder;
    const echo_case_T cases[] = {
        {"a binary file named as a JSON map",
         [] { writeFile("bin.tmj", "\x89PNG\r\n\x1a\n\x1b[31m\xff"); },
         {"tiled-import", "bin.tmj", "out"},
         {"bin.tmj is no well-formed JSON: parse error at line 1, column 1:", "last read: '\\x89'"}},
        {"bytes that are not UTF-8 in a JSON string",
         [] { writeFile("j.tmj", "{\"type\": \"map\",\n \"orientation\": \"\xff\xfe\"}"); },
         {"tiled-import", "j.tmj", "out"},
         {"j.tmj is no well-formed JSON: parse error at line 2, column", "'\"\\xff'"}},
        {"a control character written as \\u001b in a JSON map",
         [] { writeFile("c.json", R"({"type": "map", "orientation": "\u001b[2J\u009bé"})"); },
         {"tiled-import", "c.json", "out"},
         {"c.json is an \"\\x1b[2J\\xc2\\x9bé\" map; isotool reads isometric maps"}},
        {"a character reference and raw bytes in a TMX attribute",
         [] { writeFile("x.tmx", "<map orientation=\"&#27;]0;title&#7;\xff\xc0\x80\"/>"); },
         {"tiled-import", "x.tmx", "out"},
         {"x.tmx is an \"\\x1b]0;title\\x07\\xff\\xc0\\x80\" map"}},
        {"a control character in a map's text grid",
         [] {
             fs::create_directories("src");
             fs::copy(fs::path(ART_DIR) / "map", "src/map");
             std::string tiles = readFile("src/map/tiles.txt");
             tiles[tiles.rfind('\n', tiles.size() - 2) + 1] = '\x1b';  // the last row's first cell
             writeFile("src/map/tiles.txt", tiles);
         },
         {"build", "src", "."},
         {"src/map/tiles.txt:", ": '\\x1b' has no key"}},
        {"a manifest's line with a terminal's title sequence",
         [] { writeFile("art/manifest.txt", "palette.png 16 16 \x1b]0;owned\x07\n"); },
         {"import", "art", "out.DAT"},
         {"art/manifest.txt line 1: the form of palette.png is \"\\x1b]0;owned\\x07\""}},
        // A recording's names are printable ASCII or the file is refused.
        {"a recording whose program name holds control characters",
         [] { writeFile("run.isorec", recordingOfProgram("\x1b[2Jiso\x7f")); },
         {"replay-check", "run.isorec"},
         {"run.isorec is damaged: its header is cut short or malformed"}},
    };
    for (const echo_case_T& c : cases) {
        c.prepare();
        const tool_result_T result = runTool(c.arguments);
        EXPECT_EQ(result.status, 1) << c.what << "\n" << result.err;
        for (const std::string& part : c.said)
            EXPECT_NE(result.err.find(part), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(firstUnsafeByte(result.err), std::string::npos) << c.what << "\n" << result.err;
        EXPECT_EQ(firstUnsafeByte(result.out), std::string::npos) << c.what << "\n" << result.out;
    }
}

}  // namespace
