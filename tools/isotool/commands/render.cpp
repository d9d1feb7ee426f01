// isotool render MAP.DAT _TAMO.DAT OUT.png --at X,Y [--program P] [--inset N]:
// the screen a program shows with its main character on cell (X, Y). The
// program's own start-up loads both files over the scripted PC, the
// engine's renderer draws one frame and flips it, and the screen is read
// through the colour table exactly as the window shows it.
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/png/io.h"

#include "graphics/graphic_data.h"
#include "host/headless/headless_host.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "platform/video.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdlib>

namespace {

constexpr int MAX_INSET = 4;

struct render_request_T {
    std::string map_path, data_path, out_path;
    int x = -1, y = -1;
    bool editor = false;
    int inset = 0;
};

int numberOf(const std::string& text, int low, int high, const std::string& what) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) {
        failUsage(what + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
                  ", not \"" + text + "\"");
    }
    return static_cast<int>(value);
}

void readCell(const std::string& text, render_request_T& request) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) failUsage("--at takes a cell as X,Y, for example --at 50,50");
    request.x = numberOf(text.substr(0, comma), 0, MAX_MAP_X - 1, "the cell's X");
    request.y = numberOf(text.substr(comma + 1), 0, MAX_MAP_Y - 1, "the cell's Y");
}

const std::string& valueOf(const arguments_T& arguments, std::size_t& i) {
    if (i + 1 >= arguments.size()) failUsage(arguments[i] + " needs a value");
    return arguments[++i];
}

render_request_T parseRequest(const arguments_T& arguments) {
    render_request_T request;
    std::vector<std::string> files;
    bool inset_given = false;
    for (std::size_t i = 0; i < arguments.size(); i++) {
        const std::string& a = arguments[i];
        if (a == "--at") {
            readCell(valueOf(arguments, i), request);
        } else if (a == "--program") {
            const std::string& name = valueOf(arguments, i);
            if (name != "isoview" && name != "isoedit")
                failUsage("--program is isoview or isoedit, not \"" + name + "\"");
            request.editor = name == "isoedit";
        } else if (a == "--inset") {
            request.inset = numberOf(valueOf(arguments, i), 0, MAX_INSET, "--inset");
            inset_given = true;
        } else if (a.size() > 1 && a[0] == '-') {
            failUsage("render has no option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 3) failUsage("render takes a map file, a graphic data file and an output PNG");
    if (request.x < 0) failUsage("render needs the main character's cell: --at X,Y");
    if (inset_given && !request.editor && request.inset != 0)
        failUsage("--inset is isoedit's view inset; add --program isoedit");
    request.map_path = files[0];
    request.data_path = files[1];
    request.out_path = files[2];
    return request;
}

// warpXY, but only the cell that really holds person 1 is emptied, and a
// cell where person 2 or 3 stands is refused, so both stay where the map
// put them.
void placeMainCharacter(const render_request_T& request) {
    TPerson& main = *person[MAIN_CHARACTER];
    const auto x = static_cast<int16>(request.x);
    const auto y = static_cast<int16>(request.y);
    const byte standing = map->readMap(Emap_person, x, y);
    if (standing != 0 && standing != MAIN_CHARACTER && standing <= MAX_PERSON) {
        refuseRequest("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is where person " +
                      std::to_string(standing) + " stands; choose another cell");
    }
    if (map->readMap(Emap_person, main.returnX(), main.returnY()) == MAIN_CHARACTER) {
        map->writeMap(Emap_person, main.returnX(), main.returnY(), 0);
    }
    main.setX(x);
    main.setY(y);
    map->writeMap(Emap_person, x, y, static_cast<byte>(MAIN_CHARACTER));
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::vector<byte> renderScreen(const render_request_T& request) {
    // The program opens both itself; a missing map would make isoedit
    // make up a world, and a pipe or device is no data file.
    TInputFile{request.map_path};
    TInputFile{request.data_path};
    scriptPowerOn(script_T{});
    MAP_FILE_NAME = request.map_path.c_str();
    GRAPHIC_DATA_FILE = request.data_path.c_str();
    const run_result_T run = scriptRun([&] {
        program = request.editor ? &isoedit::PROGRAM : &isoview::PROGRAM;
        if (request.editor) isoedit::initializeProgram();
        else isoview::initializeProgram();
        placeMainCharacter(request);
        VIEW_INSET = static_cast<word>(request.inset);
        drawScroll();
    });
    if (run.exit_status >= 0) {
        const std::string said = trimmed(run.output);
        failData("the program stopped while loading (exit status " + std::to_string(run.exit_status) + ")" +
                 (said.empty() ? std::string() : ": " + said));
    }
    return screenRgb();
}

}  // namespace

int renderCommand(const arguments_T& arguments) {
    const render_request_T request = parseRequest(arguments);
    const std::vector<byte> rgb = renderScreen(request);
    writeFileAtomically(request.out_path, rgbPng(MAX_X_LINE, MAX_Y_LINE, rgb));
    reportWritten({request.out_path});
    return EXIT_SOUND;
}
