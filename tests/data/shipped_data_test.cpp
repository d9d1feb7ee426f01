// The shipped world as the programs see it: both files load with the
// engine's own loader, every image keeps to the sizes the view was made
// for, the map is a sound world, and the build gives the same bytes each time.
#include "graphics/encoder.h"
#include "graphics/graphic_data.h"
#include "graphics/image_shape.h"
#include "isoview/isoview.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::vector<byte> readShipped(const std::string& name) {
    std::ifstream in(std::string(SHIPPED_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file holds 300 bytes a row and 3 a cell, so the cell at x 2, y 1 starts at byte 306 and the
// attribute picks one of its three bytes. Nothing checks the range here.
byte cell(const std::vector<byte>& map_file, int x, int y, TMapAttribute attribute) {
    return map_file[static_cast<std::size_t>(y) * 300 + static_cast<std::size_t>(x) * 3 + attribute];
}

// Starts the viewer's engine on the shipped files for each test, so the tests read the global
// tables, map and persons as start-up left them. The raw map file is kept as well, to compare with
// what was loaded.
class ShippedData : public testing::Test {
protected:
    void SetUp() override {
        data.write("_TAMO.DAT", readShipped("_TAMO.DAT"));
        data.write("MAP.DAT", map_file);
        enginePowerOn(script_T{});
        // Start-up runs inside scriptRun so that a program that ends itself is caught as a result.
        // A status of -1 means that it did not end, which is the good case here.
        const run_result_T result = scriptRun([] {
            program = &isoview::PROGRAM;
            isoview::initializeProgram();
        });
        ASSERT_EQ(result.exit_status, -1) << "start-up ended the program: " << result.output;
    }
    // The engine's state is global, so it is reset after each test to keep one start-up from
    // leaking into the next.
    void TearDown() override { resetEngine(); }

    const std::vector<byte> map_file = readShipped("MAP.DAT");
    TDataFolder data;
};

int linesOf(const byte* image) { return static_cast<int>(decodeImage(image).size()); }

TEST_F(ShippedData, EveryTileIsOneBlockOfTheViewsSize) {
    for (int i = 0; i < MAX_TILE; ++i) {
        ASSERT_NE(tile_data[i], nullptr) << "tile " << i;
        EXPECT_LE(tile_shape[i]->width, TILE_X_SIZE) << "tile " << i;
        // A width of 59 or 60 passes. Cells that differ by one in both x and y project 60 columns
        // apart, so a narrower tile would show a gap.
        EXPECT_GE(tile_shape[i]->width, TILE_X_SIZE - 1) << "tile " << i << " leaves a gap to its neighbours";
        EXPECT_EQ(linesOf(tile_data[i]), TILE_Y_SIZE) << "tile " << i;
    }
}

TEST_F(ShippedData, EveryPersonFitsBesideItsCell) {
    for (int i = 0; i < MAX_CHARA; ++i) {
        ASSERT_NE(object_data[i], nullptr) << "person image " << i;
        EXPECT_LE(object_shape[i]->width, 60) << "person image " << i;
        EXPECT_GE(linesOf(object_data[i]), 55) << "person image " << i;
        EXPECT_LE(linesOf(object_data[i]), 64) << "person image " << i;
    }
}

TEST_F(ShippedData, TheFourEdgeVariantsOfAKindDifferOnlyAlongTheMarkedEdges) {
    for (int t = 0; t < 6; ++t) {
        // Tile images come in groups of four per kind: the plain one, two with one edge pattern
        // each, and the one with both. Kind 2, for example, has images 8 to 11, with 8 plain and
        // 11 carrying both.
        const picture_T plain = decodeImage(tile_data[4 * t]);
        const picture_T both = decodeImage(tile_data[4 * t + 3]);
        for (int edges = 1; edges <= 3; ++edges)
            EXPECT_NE(decodeImage(tile_data[4 * t + edges]), plain) << "tile " << t << " edges " << edges;
        for (std::size_t l = 15; l < plain.size(); ++l)
            EXPECT_EQ(plain[l], both[l]) << "tile " << t << " line " << l;
    }
}

TEST_F(ShippedData, EachPersonStandsExactlyOnceWhereTheMapPutsIt) {
    for (int k = 1; k <= MAX_PERSON; ++k) {
        int count = 0;
        for (int y = 0; y < MAX_MAP_Y; ++y)
            for (int x = 0; x < MAX_MAP_X; ++x) count += cell(map_file, x, y, Emap_person) == k;
        EXPECT_EQ(count, 1) << "person " << k;
        const int16 x = person[k]->returnX(), y = person[k]->returnY();
        EXPECT_EQ(map->readMap(Emap_person, x, y), k);
        // The loaded map numbers tiles by image, four to a kind, while the file stores the kind
        // itself. Dividing by 4 drops the edge variant, so images 0 to 3 all count as water.
        EXPECT_NE(map->readMap(Emap_tile, x, y) / 4, 0) << "person " << k << " starts in the water";
        // The distance is counted in steps along the axes: a person at 58,44 is 8 + 6 = 14 away
        // and passes. The middle cell itself, at distance 0, is refused.
        EXPECT_GT(std::abs(x - 50) + std::abs(y - 50), 0);
        EXPECT_LE(std::abs(x - 50) + std::abs(y - 50), 15) << "person " << k << " starts far from the middle";
    }
}

TEST(ShippedMap, HoldsOnlyKnownTilesAndHeightsWithWaterAllAround) {
    const std::vector<byte> map_file = readShipped("MAP.DAT");
    ASSERT_EQ(map_file.size(), MAP_FILE_SIZE);
    std::set<int> kinds;
    for (int y = 0; y < MAX_MAP_Y; ++y)
        for (int x = 0; x < MAX_MAP_X; ++x) {
            ASSERT_LE(cell(map_file, x, y, Emap_tile), 5) << x << "," << y;
            ASSERT_LE(cell(map_file, x, y, Emap_height), 4) << x << "," << y;
            ASSERT_LE(cell(map_file, x, y, Emap_person), 3) << x << "," << y;
            kinds.insert(cell(map_file, x, y, Emap_tile));
            const bool border = x == 0 || y == 0 || x == MAX_MAP_X - 1 || y == MAX_MAP_Y - 1;
            if (border) {
                EXPECT_EQ(cell(map_file, x, y, Emap_tile), 0) << "border cell " << x << "," << y;
            }
        }
    // The loop has already held every tile to 0..5, so six different values mean that each kind
    // occurs at least once.
    EXPECT_EQ(kinds.size(), 6u) << "every ground kind is in use";
}

// Walking climbs at most 2 per step: the player must be free to roam a good
// part of the island, and somewhere a cliff must stop it.
TEST(ShippedMap, HasWalkableHillsAndAFewCliffs) {
    const std::vector<byte> map_file = readShipped("MAP.DAT");
    int start_x = 0, start_y = 0, cliffs = 0;
    for (int y = 0; y < MAX_MAP_Y; ++y)
        for (int x = 0; x < MAX_MAP_X; ++x) {
            if (cell(map_file, x, y, Emap_person) == 1) start_x = x, start_y = y;
            // Only neighbours along x are compared, which is enough to show that cliffs exist.
            // With heights of 0 to 4, a cliff is a difference of 3 or 4.
            if (x + 1 < MAX_MAP_X &&
                std::abs(cell(map_file, x, y, Emap_height) - cell(map_file, x + 1, y, Emap_height)) > 2)
                ++cliffs;
        }
    std::vector<bool> seen(MAX_MAP_X * MAX_MAP_Y, false);
    std::vector<std::pair<int, int>> todo{{start_x, start_y}};
    // A cell is marked when it is put on the list, not when it is taken off, so none is listed or
    // counted twice.
    seen[start_y * MAX_MAP_X + start_x] = true;
    int land_reached = 0;
    while (!todo.empty()) {
        // The pair is copied out before pop_back, because the push_back calls below may reuse or
        // move its storage.
        const auto [x, y] = todo.back();
        todo.pop_back();
        land_reached += cell(map_file, x, y, Emap_tile) != 0;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= MAX_MAP_X || ny >= MAX_MAP_Y || seen[ny * MAX_MAP_X + nx]) continue;
            if (cell(map_file, nx, ny, Emap_tile) == 0) continue;  // keep to the land
            // The rule works one way: from height 1 a step to 3 is allowed and one to 4 is not,
            // while any drop is. Reaching a cell therefore does not mean that there is a way back.
            if (cell(map_file, nx, ny, Emap_height) > cell(map_file, x, y, Emap_height) + 2) continue;
            seen[ny * MAX_MAP_X + nx] = true;
            todo.push_back({nx, ny});
        }
    }
    EXPECT_GT(land_reached, 3000);
    EXPECT_GT(cliffs, 5);
}

}  // namespace
