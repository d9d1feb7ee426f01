// The gallery's worlds as the programs see them. Each one starts in both
// programs, whose first frames are pinned as golden hashes; each is a sound
// map whose persons stand on ground they can leave; and each keeps what it
// was designed around: the pass's range and the maze's walls hold.
//
// Golden frames are 64-bit hashes of the first screen (RGB, as the window
// shows it), golden/<world>-<program>.hash. After an intended change to a
// world, look at it (isotool render, docs/DATA.md), then run this test with
// ISO_UPDATE_GOLDEN=1 to rewrite the hashes.
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <queue>
#include <sstream>

namespace {

std::vector<byte> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in art/gallery/worlds.txt, in its order.
std::vector<std::string> galleryNames() {
    std::ifstream list(ISO_GALLERY_LIST);
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name[0] != '#') names.push_back(name);
    }
    return names;
}

std::string worldFile(const std::string& world, const std::string& file) {
    return std::string(SHIPPED_DATA_DIR) + "/gallery/" + world + "/" + file;
}

TEST(Gallery, ListsThreeWorldsAndEachIsBuilt) {
    const std::vector<std::string> names = galleryNames();
    EXPECT_GE(names.size(), 3u);
    const std::vector<byte> shipped_art = readFile(std::string(SHIPPED_DATA_DIR) + "/_TAMO.DAT");
    for (const std::string& name : names) {
        EXPECT_EQ(readFile(worldFile(name, "MAP.DAT")).size(), MAP_FILE_SIZE) << name;
        // The gallery shares the shipped art, so a world's link carries its map alone.
        EXPECT_EQ(readFile(worldFile(name, "_TAMO.DAT")), shipped_art) << name;
    }
}

// ---- the first frames ---------------------------------------------------------

std::string screenHash() {
    std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
    for (const byte b : screenRgb()) hash = (hash ^ b) * 0x100000001b3ULL;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct first_frame_T {
    std::string hash;
    run_result_T run;
};

// The program's first frame in the world's folder, then Escape.
first_frame_T firstFrame(const std::string& world, bool edit) {
    TDataFolder folder;
    folder.write("_TAMO.DAT", readFile(worldFile(world, "_TAMO.DAT")));
    folder.write("MAP.DAT", readFile(worldFile(world, "MAP.DAT")));
    first_frame_T frame;
    script_T script;
    script.keys.push_back(keyEscape(2));
    script.on_pass = [&frame](int pass) {
        if (pass == 1) frame.hash = screenHash();
    };
    frame.run = runEngine(script, edit ? isoedit::programMain : isoview::programMain);
    return frame;
}

class GalleryWorld : public testing::TestWithParam<std::string> {};

TEST_P(GalleryWorld, StartsInBothProgramsWithItsGoldenFirstFrame) {
    const std::string& world = GetParam();
    for (const bool edit : {false, true}) {
        const std::string name = world + (edit ? "-isoedit" : "-isoview");
        const first_frame_T frame = firstFrame(world, edit);
        EXPECT_EQ(frame.run.exit_status, 0) << name << ": " << frame.run.output << frame.run.errors;
        EXPECT_NE(frame.run.output.find("Average Flipping"), std::string::npos)
            << name << ": " << frame.run.output;
        const std::string golden_path = std::string(ISO_GALLERY_GOLDEN_DIR) + "/" + name + ".hash";
        const char* update = std::getenv("ISO_UPDATE_GOLDEN");
        if (update != nullptr && std::string(update) == "1") {
            std::ofstream(golden_path) << frame.hash << '\n';
            continue;
        }
        std::string golden;
        std::ifstream(golden_path) >> golden;
        EXPECT_EQ(frame.hash, golden) << name << "'s first frame changed (ISO_UPDATE_GOLDEN=1 rewrites "
                                      << golden_path << "; look at it first: isotool render)";
    }
}

// ---- the map ------------------------------------------------------------------

struct world_map_T {
    std::vector<byte> bytes;
    int at(int x, int y, TMapAttribute attribute) const {
        return bytes[static_cast<std::size_t>(y) * 300 + static_cast<std::size_t>(x) * 3 + attribute];
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < MAX_MAP_X && y < MAX_MAP_Y; }
};

world_map_T loadMap(const std::string& world) { return {readFile(worldFile(world, "MAP.DAT"))}; }

struct cell_T {
    int x, y;
};

cell_T startOf(const world_map_T& map, int k) {
    for (int y = 0; y < MAX_MAP_Y; ++y)
        for (int x = 0; x < MAX_MAP_X; ++x)
            if (map.at(x, y, Emap_person) == k) return {x, y};
    return {-1, -1};
}

// Steps from `from` to every cell, by the persons' climbing rule (at most
// 2 up a step, any drop down); -1 where it cannot be reached.
std::vector<int> stepsFrom(const world_map_T& map, cell_T from) {
    std::vector<int> steps(MAX_MAP_X * MAX_MAP_Y, -1);
    std::queue<cell_T> todo;
    steps[from.y * MAX_MAP_X + from.x] = 0;
    todo.push(from);
    while (!todo.empty()) {
        const cell_T c = todo.front();
        todo.pop();
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = c.x + dx[d], ny = c.y + dy[d];
            if (!map.inside(nx, ny) || steps[ny * MAX_MAP_X + nx] >= 0) continue;
            if (map.at(nx, ny, Emap_height) > map.at(c.x, c.y, Emap_height) + 2) continue;
            steps[ny * MAX_MAP_X + nx] = steps[c.y * MAX_MAP_X + c.x] + 1;
            todo.push({nx, ny});
        }
    }
    return steps;
}

TEST_P(GalleryWorld, IsASoundMapWhosePersonsCanWalk) {
    const world_map_T map = loadMap(GetParam());
    ASSERT_EQ(map.bytes.size(), MAP_FILE_SIZE);
    int count[4] = {};
    for (int y = 0; y < MAX_MAP_Y; ++y)
        for (int x = 0; x < MAX_MAP_X; ++x) {
            ASSERT_LE(map.at(x, y, Emap_tile), 5) << x << "," << y;
            ASSERT_LE(map.at(x, y, Emap_height), 4) << x << "," << y;
            ASSERT_LE(map.at(x, y, Emap_person), 3) << x << "," << y;
            ++count[map.at(x, y, Emap_person)];
        }
    for (int k = 1; k <= 3; ++k) {
        ASSERT_EQ(count[k], 1) << "person " << k;
        const cell_T start = startOf(map, k);
        EXPECT_NE(map.at(start.x, start.y, Emap_tile), 0) << "person " << k << " starts in the water";
        const std::vector<int> steps = stepsFrom(map, start);
        const auto reached = std::count_if(steps.begin(), steps.end(), [](int s) { return s >= 0; });
        EXPECT_GT(reached, 1500) << "person " << k << " is shut in";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, GalleryWorld, testing::ValuesIn(galleryNames()),
                         [](const testing::TestParamInfo<std::string>& case_info) {
                             return case_info.param;
                         });

// ---- what each world is designed around --------------------------------------

struct disk_T {
    double x, y, radius;
};

struct design_way_T {
    const char* world;
    const char* what;
    cell_T to;
    int at_least;              // steps of the shortest walk from the player's start
    std::vector<disk_T> shut;  // ... or: these places shut, it is out of reach
};

// The pass's range is crossed at its saddle alone: its walls rise straight
// from the scree and beside the gorge. The maze's walls are whole: its
// court is a long walk in, and none when both gates are shut. A gap in a
// wall or a cliff low enough to climb breaks one of these.
const design_way_T DESIGN_WAYS[] = {
    {"pass", "the tarn, over the saddle", {82, 8}, 1, {}},
    {"pass", "the tarn with the saddle shut", {82, 8}, 0, {{49, 47, 8}}},
    {"maze", "the statue's court", {50, 47}, 150, {}},
    {"maze", "the court with both gates shut", {50, 47}, 0, {{31.5, 78, 1.5}, {67.5, 21, 1.5}}},
};

TEST(GalleryDesign, EachWorldIsCrossedOnlyTheWayItWasDesigned) {
    for (const design_way_T& way : DESIGN_WAYS) {
        world_map_T map = loadMap(way.world);
        ASSERT_EQ(map.bytes.size(), MAP_FILE_SIZE) << way.world;
        // A shut place is a tower nobody climbs.
        for (const disk_T& disk : way.shut)
            for (int y = 0; y < MAX_MAP_Y; ++y)
                for (int x = 0; x < MAX_MAP_X; ++x)
                    if (std::hypot(x - disk.x, y - disk.y) < disk.radius)
                        map.bytes[static_cast<std::size_t>(y) * 300 + x * 3 + Emap_height] = 200;
        const int steps = stepsFrom(map, startOf(map, 1))[way.to.y * MAX_MAP_X + way.to.x];
        if (way.shut.empty()) {
            EXPECT_GE(steps, way.at_least)
                << way.world << ": " << way.what << " is " << steps << " steps away (-1: out of reach)";
        } else {
            EXPECT_EQ(steps, -1) << way.world << ": " << way.what << " is " << steps << " steps away";
        }
    }
}

}  // namespace
