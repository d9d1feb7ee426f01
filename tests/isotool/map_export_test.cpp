// map-export writes a map as the grid sources of art/map, and building
// them gives the same bytes back: for the shipped map, for a world the
// editor made up, and for a map edited as text. A map the sources cannot
// hold is refused, and nothing is written.
#include "tests/isotool/tool_runner.h"
#include "tests/support/fixture_files.h"

#include "isoedit/isoedit.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string shippedMap() { return std::string(SHIPPED_DATA_DIR) + "/MAP.DAT"; }

// map-export into src/map, then build src into out/: the MAP.DAT it gives.
std::vector<byte> exportAndBuild(const TDataFolder& folder, const std::string& map) {
    const tool_result_T exported = runTool({"map-export", map, "src/map"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    fs::create_directory(folder.path() + "/out");
    const tool_result_T built = runTool({"build", "src", "out"});
    EXPECT_EQ(built.status, 0) << built.err;
    return folder.read("out/MAP.DAT");
}

// The lines after "grid" in a source file.
std::string gridOf(const std::string& path) {
    const std::vector<byte> bytes = fileBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("\ngrid\n");
    return at == std::string::npos ? std::string() : text.substr(at + 6);
}

TEST(IsotoolMapExport, ShippedMapComesBackByteForByte) {
    TDataFolder folder;
    EXPECT_TRUE(exportAndBuild(folder, shippedMap()) == fileBytes(shippedMap()));
    // The same keys and layout as the shipped sources: the grids are theirs.
    for (const char* name : {"tiles.txt", "heights.txt"}) {
        const std::string grid = gridOf(folder.path() + "/src/map/" + name);
        EXPECT_EQ(grid.size(), 100U * 101U) << name;
        EXPECT_TRUE(grid == gridOf(std::string(ART_DIR) + "/map/" + name)) << name;
    }
}

// The world isoedit makes up without MAP.DAT, at a given time of day.
std::vector<byte> generatedWorld() {
    TDataFolder folder;
    folder.write("_TAMO.DAT", fixtureGraphicData());
    enginePowerOn(script_T{});
    scriptSetTime(13 * 360000 + 4242);
    std::vector<byte> cells(MAP_FILE_SIZE);
    const run_result_T run = scriptRun([&] {
        program = &isoedit::PROGRAM;
        isoedit::initializeProgram();
        std::memcpy(cells.data(), map->m_map_data, MAP_FILE_SIZE);
    });
    EXPECT_EQ(run.exit_status, -1) << run.output;
    resetEngine();
    return cells;
}

TEST(IsotoolMapExport, AGeneratedWorldComesBackByteForByte) {
    const std::vector<byte> world = generatedWorld();
    TDataFolder folder;
    folder.write("MAP.DAT", world);
    EXPECT_TRUE(exportAndBuild(folder, "MAP.DAT") == world);
}

TEST(IsotoolMapExport, AnEditInTheTextIsTheEditInTheMap) {
    TDataFolder folder;
    fixture_map_T map = fixtureMap();
    folder.write("MAP.DAT", map.bytes);
    ASSERT_EQ(runTool({"map-export", "MAP.DAT", "src/map"}).status, 0);
    // Row y = 10 of the tile grid: cell x = 20 becomes water, x = 21 snow.
    std::vector<byte> tiles = folder.read("src/map/tiles.txt");
    std::string text(tiles.begin(), tiles.end());
    std::size_t row = text.find("\ngrid\n") + 6;
    for (int y = 0; y < 10; y++) row = text.find('\n', row) + 1;
    text[row + 20] = '~';
    text[row + 21] = '*';
    folder.write("src/map/tiles.txt", std::vector<byte>(text.begin(), text.end()));
    fs::create_directory(folder.path() + "/out");
    ASSERT_EQ(runTool({"build", "src", "out"}).status, 0);
    map.set(20, 10, Emap_tile, 0);
    map.set(21, 10, Emap_tile, 5);
    EXPECT_TRUE(folder.read("out/MAP.DAT") == map.bytes);
}

struct refusal_T {
    const char* name;
    std::function<void(fixture_map_T&)> spoil;
    const char* message;
};

TEST(IsotoolMapExport, RefusesWhatTheSourcesCannotHoldAndWritesNothing) {
    const refusal_T cases[] = {
        {"tile above 5", [](fixture_map_T& m) { m.set(3, 4, Emap_tile, 6); },
         "1 cells hold a tile above 5, which the grid sources cannot hold: (3, 4)"},
        {"height above 4",
         [](fixture_map_T& m) {
             m.set(7, 0, Emap_height, 9);
             m.set(8, 0, Emap_height, 5);
         },
         "2 cells hold a height above 4, which the grid sources cannot hold: (7, 0), (8, 0)"},
        {"person byte above 3", [](fixture_map_T& m) { m.set(1, 1, Emap_person, 4); },
         "1 cells hold a person byte above 3"},
        {"person nowhere", [](fixture_map_T& m) { m.set(45, 52, Emap_person, 0); },
         "person 2 is marked in 0 cells, and persons.txt places each person exactly once"},
        {"person twice", [](fixture_map_T& m) { m.set(5, 5, Emap_person, 3); },
         "person 3 is marked in 2 cells ((5, 5), (53, 47))"},
        {"short map", [](fixture_map_T& m) { m.bytes.resize(29999); },
         "MAP.DAT is 29999 bytes; a map is exactly 30000"},
    };
    for (const refusal_T& c : cases) {
        TDataFolder folder;
        fixture_map_T map = fixtureMap();
        c.spoil(map);
        folder.write("MAP.DAT", map.bytes);
        const tool_result_T result = runTool({"map-export", "MAP.DAT", "grid"});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        EXPECT_FALSE(fs::exists(folder.path() + "/grid")) << c.name;
    }
}

TEST(IsotoolMapExport, BytesPastTheMapAreNamedAsLeftOut) {
    TDataFolder folder;
    std::vector<byte> bytes = fixtureMap().bytes;
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    folder.write("MAP.DAT", bytes);
    const tool_result_T result = runTool({"map-export", "MAP.DAT", "grid"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find(
                  "warning: MAP.DAT: the 4 bytes after the first 30000 are never read and are not exported"),
              std::string::npos)
        << result.err;
}

}  // namespace
