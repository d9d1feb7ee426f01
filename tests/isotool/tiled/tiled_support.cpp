/*
 * Carries MAP.DAT bytes through the tools and back for the Tiled tests. exportWorld writes a world
 * and has isotool turn it into files under tiled/, the text helpers change those by search and
 * replace, and importedMap has isotool read one back and returns the bytes. Tiled's own programs
 * run in between, through a shell and with a private home. The working files have relative paths,
 * so a test must be in its own folder before the first call, and the export has to come before
 * anything that reads tiled/.
 */
#include "tests/isotool/tiled/tiled_support.h"

#include "isoedit/isoedit.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::vector<byte> shippedMapBytes() { return fileBytes(std::string(SHIPPED_DATA_DIR) + "/MAP.DAT"); }
std::vector<byte> shippedGraphicBytes() { return fileBytes(std::string(SHIPPED_DATA_DIR) + "/_TAMO.DAT"); }

// Runs the program's initialisation in the engine and copies the map it makes, inside the scripted
// run and before resetEngine. The inner block ends the temporary folder's life before the caller's
// directory is restored, so this can be called with a test folder already in use.
std::vector<byte> generatedWorld() {
    const std::string here = fs::current_path().string();
    std::vector<byte> cells(MAP_FILE_SIZE);
    {
        TDataFolder folder;
        folder.write("_TAMO.DAT", fixtureGraphicData());
        enginePowerOn(script_T{});
        scriptSetTime(9 * 360000 + 1234);
        const run_result_T run = scriptRun([&] {
            program = &isoedit::PROGRAM;
            isoedit::initializeProgram();
            std::memcpy(cells.data(), map->m_map_data, MAP_FILE_SIZE);
        });
        EXPECT_EQ(run.exit_status, -1) << run.output;
        resetEngine();
    }
    fs::current_path(here);
    return cells;
}

// Uses values at and past the ends of what can be drawn: 24 ground images at 4 per kind cover
// kinds 0 to 5, so 6, 24 and 255 have none, and 5 height tiles leave 5 and 255 without one. Person
// 3 is taken out altogether, so a round trip must also keep an absence.
std::vector<byte> oddMap() {
    std::vector<byte> bytes = shippedMapBytes();
    cellOf(bytes, 0, 0, Emap_tile) = 6;
    cellOf(bytes, 99, 0, Emap_tile) = 255;
    cellOf(bytes, 17, 63, Emap_tile) = 24;
    cellOf(bytes, 0, 99, Emap_height) = 5;
    cellOf(bytes, 99, 99, Emap_height) = 255;
    cellOf(bytes, 40, 41, Emap_height) = 4;
    cellOf(bytes, 3, 3, Emap_person) = 4;
    cellOf(bytes, 98, 2, Emap_person) = 255;
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) {
            if (cellOf(bytes, x, y, Emap_person) == 3) cellOf(bytes, x, y, Emap_person) = 0;
        }
    }
    cellOf(bytes, 10, 90, Emap_person) = 2;
    return bytes;
}

void exportWorld(const std::vector<byte>& map_bytes) {
    fs::create_directories("world");
    std::ofstream("world/MAP.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(map_bytes.data()), map_bytes.size());
    const std::vector<byte> graphics = shippedGraphicBytes();
    std::ofstream("world/_TAMO.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(graphics.data()), graphics.size());
    const tool_result_T exported = runTool({"tiled-export", "world", "tiled"});
    // ASSERT_EQ leaves only this function, so the calling test goes on after a failed export.
    ASSERT_EQ(exported.status, 0) << exported.err;
}

std::vector<byte> importedMap(const std::string& map_file, tool_result_T* result) {
    // Removes the last import's output, so a MAP.DAT found afterwards is from this run.
    fs::remove_all("back");
    const tool_result_T imported = runTool({"tiled-import", map_file, "back"});
    // A caller that passes `result` judges the status itself; otherwise a failure is reported
    // here.
    if (result != nullptr) *result = imported;
    else EXPECT_EQ(imported.status, 0) << imported.err;
    return fs::exists("back/MAP.DAT") ? fileBytes("back/MAP.DAT") : std::vector<byte>{};
}

int runTiledProgram(const std::string& tiled_program, const std::vector<std::string>& arguments) {
    const std::string here = fs::current_path().string();
    fs::create_directories("home");
    fs::create_directories("runtime");
    // Qt wants the runtime directory to be accessible to its owner only.
    fs::permissions("runtime", fs::perms::owner_all);
    // Tiled keeps settings and caches in the home, or where XDG_* say.
    const std::string home = here + "/home";
    std::string command = "env QT_QPA_PLATFORM=offscreen HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                          "/.config' XDG_CACHE_HOME='" + home + "/.cache' XDG_DATA_HOME='" + home +
                          "/.local/share' XDG_STATE_HOME='" + home + "/.local/state' XDG_RUNTIME_DIR='" +
                          here + "/runtime' timeout -k 5 120 " + tiled_program;
    // The quotes keep blanks and shell characters literal, so an argument must not contain a
    // single quote itself.
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >tiled.log 2>&1 </dev/null";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    EXPECT_EQ(status, 0) << tiled_program << ": " << readText("tiled.log");
    return status;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Changes the first match only. When there is none the test fails, but the text comes back
// unchanged and the caller goes on.
std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

namespace {

// Where a layer's <data> element starts and ends (past its closing tag).
std::pair<std::size_t, std::size_t> dataElement(const std::string& tmx, const std::string& layer) {
    const std::size_t start = tmx.find("<data", tmx.find("name=\"" + layer + "\""));
    const std::size_t end = tmx.find("</data>", start);
    EXPECT_NE(end, std::string::npos) << layer;
    return {start, end + 7};
}

}  // namespace

std::string layerData(const std::string& tmx, const std::string& layer) {
    const auto [start, end] = dataElement(tmx, layer);
    const std::size_t text = tmx.find('>', start) + 1;
    return tmx.substr(text, end - 7 - text);
}

std::string withLayerData(const std::string& tmx, const std::string& layer, const std::string& data) {
    const auto [start, end] = dataElement(tmx, layer);
    return tmx.substr(0, start) + data + tmx.substr(end);
}

// stoul skips leading white space, so an id that follows a line break reads correctly; an empty
// item would throw.
std::vector<std::uint32_t> csvIds(const std::string& csv) {
    std::vector<std::uint32_t> ids;
    std::stringstream in(csv);
    std::string item;
    while (std::getline(in, item, ',')) ids.push_back(static_cast<std::uint32_t>(std::stoul(item)));
    return ids;
}

std::string csvOfIds(const std::vector<std::uint32_t>& ids) {
    std::string text = "\n";
    for (std::size_t i = 0; i < ids.size(); i++)
        text += std::to_string(ids[i]) + (i + 1 < ids.size() ? "," : "\n");
    return text;
}

measured_run_T runToolMeasured(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {ISOTOOL_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in `words`, which must stay unchanged until execv.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // A real fork, not posix_spawn's shared memory: the child's peak then
    // starts from this process's present size, not from its own peak.
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("run.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("run.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output the
        // child has copied from the test process, and 127 cannot be taken for the status 1 of a
        // refusal.
        _exit(127);
    }
    measured_run_T run;
    int raw = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &raw, 0, &usage) != child) return run;
    run.result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.result.out = readText("run.out");
    run.result.err = readText("run.err");
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB. wait4 reports on this child, not on
    // others the tests have run.
    run.peak_mib = usage.ru_maxrss / 1024;
    return run;
}
