// The editor's random world, made when there is no map file.
#include "pc/pc.h"
#include "platform/numbers.h"
#include "world/map.h"
#include "world/person.h"

namespace {

// r = random(100) picks the ground: mostly tile 3, rarely tile 0.
byte tileFor(int16 r) {
    if (r <= 80) return 3;
    if (r <= 92) return 2;
    if (r <= 96) return 1;
    return 0;
}

// One in twenty cells is a hill of height 0..4; the rest are flat.
constexpr int16 HILL_CHANCE = 5;
constexpr int16 HILL_TOP = 4;

std::uint32_t seedFromTimeOfDay() {
    const dos_time_T now = dosGetTime();
    return ((now.hour * 60U + now.minute) * 60U + now.second) * 100U + now.hundredths;
}

struct start_cell_T {
    int16 x, y;
};

// Distinct cells inside the map, all three in the drawn half of the first
// frame: the view shows the cells (px + dx, py + dy) with dx + dy <= 9
// around the player at (px, py).
constexpr start_cell_T START_CELLS[MAX_PERSON + 1] = {{0, 0}, {50, 50}, {47, 52}, {53, 49}};

// Writes into this map, not the program-wide one: it is still being built.
void placePersons(TMap& world) {
    for (int k = 1; k <= MAX_PERSON; k++) {
        TPerson* p = person[k];
        if (p == nullptr) continue;
        p->setX(START_CELLS[k].x);
        p->setY(START_CELLS[k].y);
        world.writeMap(Emap_person, START_CELLS[k].x, START_CELLS[k].y, static_cast<byte>(p->returnNumber()));
    }
}

}  // namespace

// Three draws per cell in a fixed order, so one seed always gives one world.
void TMap::generateMap() {
    seedRandom(seedFromTimeOfDay());
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            byte* cell = m_map_data[y][x];
            cell[Emap_tile] = tileFor(random(100));
            const int16 top = random(100) < HILL_CHANCE ? HILL_TOP : 0;
            cell[Emap_height] = static_cast<byte>(random(static_cast<int16>(top + 1)));
            cell[Emap_person] = 0;
        }
    }
    placePersons(*this);
}
