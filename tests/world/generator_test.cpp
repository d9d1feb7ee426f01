// The editor's random world: its shares, its repeatability and where the persons start.
#include "platform/numbers.h"
#include "render/scroll.h"
#include "world_fixture.h"

#include <array>
#include <cstdlib>

namespace {

class GeneratorTest : public WorldTest {
protected:
    // A world made at a time of day, the way the editor makes it without MAP.DAT.
    map_bytes_T worldAt(int32 hundredths_of_day) {
        releaseMap();
        scriptSetTime(hundredths_of_day);
        EXPECT_EQ(makeMap(EDITOR_LIKE).exit_status, -1);
        return storeBytes(*map);
    }
};

constexpr int32 NOON = 12 * 360000;

TEST_F(GeneratorTest, SharesOfTilesAndHeights) {
    for (int32 time : {NOON, NOON + 4567, 23 * 360000 + 359999}) {
        const map_bytes_T world = worldAt(time);
        std::array<int, 256> tiles{}, heights{}, persons{};
        for (std::size_t i = 0; i < world.size(); i += 3) {
            tiles[world[i]]++;
            heights[world[i + 1]]++;
            persons[world[i + 2]]++;
        }
        // About 8100, 1200, 400 and 300; bounds at five standard deviations.
        EXPECT_NEAR(tiles[3], 8100, 200) << time;
        EXPECT_NEAR(tiles[2], 1200, 165) << time;
        EXPECT_NEAR(tiles[1], 400, 100) << time;
        EXPECT_NEAR(tiles[0], 300, 85) << time;
        EXPECT_EQ(tiles[0] + tiles[1] + tiles[2] + tiles[3], 10000) << time;
        EXPECT_NEAR(heights[0], 9600, 100) << time;
        for (int h = 1; h <= 4; h++) EXPECT_NEAR(heights[h], 100, 50) << time << " height " << h;
        EXPECT_EQ(heights[0] + heights[1] + heights[2] + heights[3] + heights[4], 10000) << time;
        EXPECT_EQ(persons[0], 10000 - 3) << time;
    }
}

TEST_F(GeneratorTest, SameTimeOfDaySameWorld) {
    const map_bytes_T first = worldAt(NOON + 1234);
    const map_bytes_T second = worldAt(NOON + 1234);
    EXPECT_EQ(first, second);
    EXPECT_NE(worldAt(NOON + 1235), first);
    // The hour is part of the seed too.
    EXPECT_NE(worldAt(NOON + 1234 + 360000), first);
}

int32 draws = 0;
int32 countedDraw() {
    draws++;
    return 0;
}

TEST_F(GeneratorTest, ThreeDrawsForEveryCell) {
    makeBlankMap();
    setRandomSource(countedDraw);
    draws = 0;
    map->generateMap();
    setRandomSource(nullptr);
    EXPECT_EQ(draws, 30000);
    // r = 0 everywhere: tile 3, and every cell a hill of height 0.
    EXPECT_EQ(map->readMap(Emap_tile, 5, 5), 12);
    EXPECT_EQ(map->readMap(Emap_height, 5, 5), 0);
}

TEST_F(GeneratorTest, PersonsStartOnDistinctMarkedCellsOfTheFirstFrame) {
    worldAt(NOON);
    for (int k = 1; k <= MAX_PERSON; k++) {
        const TPerson& p = *person[k];
        ASSERT_TRUE(insideMap(p.returnX(), p.returnY())) << k;
        EXPECT_EQ(map->readMap(Emap_person, p.returnX(), p.returnY()), k) << k;
        for (int j = 1; j < k; j++) {
            EXPECT_FALSE(p.returnX() == person[j]->returnX() && p.returnY() == person[j]->returnY())
                << k << j;
        }
    }
    EXPECT_EQ(person[1]->returnX(), 50);
    EXPECT_EQ(person[1]->returnY(), 50);
    // Drawn in the first frame at every view inset: within the diamond around
    // the view's centre, in the half left of the cut-off column.
    for (int inset = 0; inset <= 4; inset++) {
        const int radius = 20 - inset;
        const int16 centre_x = static_cast<int16>(person[1]->returnX() + (inset == 4 ? 4 : 3));
        const int16 centre_y = static_cast<int16>(person[1]->returnY() + (inset == 4 ? 6 : 7));
        for (int k = 1; k <= MAX_PERSON; k++) {
            const int16 x = static_cast<int16>(person[k]->returnX() - centre_x);
            const int16 y = static_cast<int16>(person[k]->returnY() - centre_y);
            EXPECT_LE(std::abs(x) + std::abs(y), radius) << "person " << k << " inset " << inset;
            EXPECT_LT(projectCell(x, y).x_axis, DRAWN_CELL_LIMIT) << "person " << k << " inset " << inset;
        }
    }
}

}  // namespace
