// The map file made for saving: the map's own bytes, with a person layer
// that names every person exactly once, wherever the layer in memory went wrong.
#include "world_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace {

// The tests use two ways to position a person: stand also writes its mark into the person layer,
// place changes the coordinates alone. Mixing them, or standing two persons on one cell, produces
// the disagreements that buildMapFile has to settle.
class MapSaveTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        makeBlankMap();
    }
    static map_bytes_T built() {
        // The filler makes a byte that buildMapFile forgets to write differ from the map, where a
        // zeroed buffer could hide it.
        map_bytes_T file(MAP_FILE_SIZE, 0xEE);
        buildMapFile(*map, file.data());
        return file;
    }
    // Puts person k on (x, y) without touching the layer.
    static void place(int k, int16 x, int16 y) {
        person[k]->setX(x);
        person[k]->setY(y);
    }
};

using mark_T = std::tuple<int, int, int>;  // x, y, person

// The result is ordered by y and then x. The mark of (8, 3) is read at 3 * 300 + 8 * 3 + 2 = 926;
// values outside 1 to MAX_PERSON name nobody and are skipped.
std::vector<mark_T> marksIn(const map_bytes_T& file) {
    std::vector<mark_T> marks;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const byte mark = file[static_cast<std::size_t>(y * 300 + x * 3 + 2)];
            if (mark >= 1 && mark <= MAX_PERSON) marks.emplace_back(x, y, mark);
        }
    }
    return marks;
}

// Every person already has its one mark here, so nothing needs settling and even unusual tile,
// height and mark values must pass through unchanged.
TEST_F(MapSaveTest, AConsistentMapGoesOutByteForByte) {
    setHeight(4, 4, 200);
    map->writeMap(Emap_tile, 4, 4, 9);
    map->writeMap(Emap_tile, 99, 99, 5);
    map->writeMap(Emap_person, 7, 3, 4);  // names nobody, kept as it is
    map->writeMap(Emap_person, 8, 3, 255);
    stand(1, 0, 0);
    stand(2, 99, 0);
    stand(3, 50, 99);
    EXPECT_EQ(built(), storeBytes(*map));
}

TEST_F(MapSaveTest, EveryPersonIsMarkedOnceWhateverTheLayerHolds) {
    struct case_T {
        const char* name;
        std::function<void()> arrange;
        std::vector<mark_T> marks;
    };
    const case_T cases[] = {
        {"a second mark of person 2",
         [this] {
             stand(1, 10, 10), stand(2, 20, 20), stand(3, 30, 30);
             // Person 2's coordinates still say (20, 20), so the mark there is kept and this one
             // is dropped from the file.
             map->writeMap(Emap_person, 40, 40, 2);
         },
         {{10, 10, 1}, {20, 20, 2}, {30, 30, 3}}},
        {"person 3 without a mark",
         [this] {
             stand(1, 10, 10), stand(2, 20, 20);
             place(3, 30, 30);
         },
         {{10, 10, 1}, {20, 20, 2}, {30, 30, 3}}},
        {"a push that could not climb back: the cell names the main character",
         [this] { stand(2, 20, 20), stand(1, 20, 20), stand(3, 30, 30); },
         {{20, 19, 2}, {20, 20, 1}, {30, 30, 3}}},
        {"the chaser on the main character's cell took the mark",
         [this] { stand(1, 20, 20), stand(2, 20, 20), stand(3, 30, 30); },
         {{20, 19, 1}, {20, 20, 2}, {30, 30, 3}}},
        {"a shared cell without a mark: the lowest number keeps it",
         [this] { place(2, 20, 20), place(1, 20, 20), stand(3, 30, 30); },
         {{20, 19, 2}, {20, 20, 1}, {30, 30, 3}}},
        {"a shared corner: the nearest free cell inside the map",
         [this] { stand(2, 0, 0), stand(1, 0, 0), stand(3, 0, 1); },
         {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}},
        {"an unmarked person keeps its own cell from a displaced one",
         [this] {
             // Person 1 stands last and so holds the mark of (20, 20), which makes person 2 the
             // one to move. The cell above, (20, 19), belongs to person 3 even without a mark, so
             // person 2 ends up on the left at (19, 20).
             stand(2, 20, 20), stand(1, 20, 20);
             place(3, 20, 19);
         },
         {{20, 19, 3}, {19, 20, 2}, {20, 20, 1}}},
    };
    for (const case_T& c : cases) {
        SCOPED_TRACE(c.name);
        releaseMap();
        makeBlankMap();
        c.arrange();
        const map_bytes_T before = storeBytes(*map);
        const map_bytes_T file = built();
        std::vector<mark_T> expected = c.marks;
        // Sorts by row first to match marksIn. The tuples' own order compares x first and would
        // put (19, 20) before (20, 19).
        std::sort(expected.begin(), expected.end(), [](const mark_T& a, const mark_T& b) {
            return std::tie(std::get<1>(a), std::get<0>(a)) < std::tie(std::get<1>(b), std::get<0>(b));
        });
        EXPECT_EQ(marksIn(file), expected);
        EXPECT_EQ(storeBytes(*map), before) << "the map in memory stays as it is";
        // Only tile and height are compared, because the third byte of a cell may rightly differ
        // from memory.
        for (std::size_t i = 0; i < MAP_FILE_SIZE; i += 3) {
            ASSERT_EQ(file[i], before[i]);
            ASSERT_EQ(file[i + 1], before[i + 1]);
        }
    }
}

}  // namespace
