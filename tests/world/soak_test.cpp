// Many random walks over rough random maps: every person stays inside the map
// and the person layer keeps agreeing with where the persons stand.
#include "pc/pc.h"
#include "world_fixture.h"

#include <random>

namespace {

class SoakTest : public WorldTest {
protected:
    void roughMap(std::mt19937& rng) {
        std::uniform_int_distribution<int> height(0, 4), tile(0, 5);
        for (int16 y = 0; y < MAX_MAP_Y; y++) {
            for (int16 x = 0; x < MAX_MAP_X; x++) {
                map->writeMap(Emap_tile, x, y, static_cast<byte>(tile(rng)));
                map->writeMap(Emap_height, x, y, static_cast<byte>(height(rng)));
                map->writeMap(Emap_person, x, y, 0);
            }
        }
        // Near a corner half of the time, so the walks meet the edges.
        std::uniform_int_distribution<int> spread(0, (rng() & 1) != 0 ? 6 : 99);
        for (int k = 1; k <= MAX_PERSON; k++) {
            int16 x, y;
            do {
                x = static_cast<int16>(spread(rng));
                y = static_cast<int16>(spread(rng));
            } while (personAt(x, y) != 0);
            stand(k, x, y);
        }
    }

    static bool sameCell(int j, int k) {
        return person[j]->returnX() == person[k]->returnX() && person[j]->returnY() == person[k]->returnY();
    }

    // A person shares its cell, or stands where no mark names it. Both begin
    // with a push that could not climb back (two persons under one mark);
    // when one of the two steps off, it clears the shared cell and leaves
    // the other unmarked until that one's own next step marks it again.
    bool irregular(int k) const {
        const byte mark = personAt(person[k]->returnX(), person[k]->returnY());
        if (mark != k) return true;
        for (int j = 1; j <= MAX_PERSON; j++) {
            if (j != k && sameCell(j, k)) return true;
        }
        return false;
    }

    // Every person inside the map; its cell names it, or another person on
    // the same cell, or (only if it was irregular before the pass) nobody.
    // Every mark near the pass's moves names a person standing there.
    void checkAfterPass(const int16 (&old_cells)[MAX_PERSON][2], const bool (&was_irregular)[MAX_PERSON],
                        long key) {
        for (int k = 1; k <= MAX_PERSON; k++) {
            const int16 x = person[k]->returnX(), y = person[k]->returnY();
            ASSERT_TRUE(insideMap(x, y)) << "key " << key << " person " << k;
            const byte mark = personAt(x, y);
            const bool named = mark == k || (mark >= 1 && mark <= MAX_PERSON && sameCell(mark, k));
            ASSERT_TRUE(named || (mark == 0 && was_irregular[k - 1]))
                << "key " << key << " person " << k << " mark " << int(mark);
        }
        for (const auto& cell : old_cells) {
            for (int16 dy = -1; dy <= 1; dy++) {
                for (int16 dx = -1; dx <= 1; dx++) checkMark(cell[0] + dx, cell[1] + dy, key);
            }
        }
    }

    void checkMark(int x, int y, long key) {
        const byte mark = personAt(static_cast<int16>(x), static_cast<int16>(y));
        if (mark == 0) return;
        ASSERT_LE(mark, MAX_PERSON) << "key " << key;
        ASSERT_EQ(person[mark]->returnX(), x) << "key " << key << " mark " << int(mark);
        ASSERT_EQ(person[mark]->returnY(), y) << "key " << key << " mark " << int(mark);
    }

    void checkWholeLayer(long key) {
        int marks = 0;
        for (int y = 0; y < MAX_MAP_Y; y++) {
            for (int x = 0; x < MAX_MAP_X; x++) {
                checkMark(x, y, key);
                if (personAt(static_cast<int16>(x), static_cast<int16>(y)) != 0) marks++;
            }
        }
        EXPECT_GE(marks, 1);
        EXPECT_LE(marks, MAX_PERSON);
    }
};

TEST_F(SoakTest, HundredThousandArrowKeys) {
    const script_key_T arrows[] = {keyArrowUp(0), keyArrowDown(0), keyArrowLeft(0), keyArrowRight(0)};
    std::mt19937 rng(20240601);
    constexpr int MAPS = 100;
    constexpr int KEYS_PER_MAP = 1000;
    long key = 0;
    long irregular_passes = 0;
    for (int m = 0; m < MAPS; m++) {
        powerOnAgain();
        makeBlankMap();
        roughMap(rng);
        for (int i = 0; i < KEYS_PER_MAP; i++, key++) {
            // Every write of a pass lands next to where a person stood before it.
            int16 old_cells[MAX_PERSON][2];
            for (int k = 1; k <= MAX_PERSON; k++) {
                old_cells[k - 1][0] = person[k]->returnX();
                old_cells[k - 1][1] = person[k]->returnY();
            }
            bool was_irregular[MAX_PERSON];
            for (int k = 1; k <= MAX_PERSON; k++) was_irregular[k - 1] = irregular(k);
            press(arrows[rng() % 4]);
            for (int k = 1; k <= MAX_PERSON; k++) person[k]->doAction();
            checkAfterPass(old_cells, was_irregular, key);
            for (int k = 1; k <= MAX_PERSON; k++) irregular_passes += irregular(k) ? 1 : 0;
            if (HasFatalFailure()) return;
        }
        checkWholeLayer(key);
    }
    // The walks did run into the failed push and what follows it.
    EXPECT_GT(irregular_passes, 0);
}

}  // namespace
