// The map file of the world as it stands, for saving.
//
// Tiles and heights go out as the map holds them. The person layer is made
// from the persons, not copied: the layer in memory can name a person twice
// (a map file with two marks) or not at all (two persons share a cell after
// a push that failed, under one mark, and the one that walks off first
// clears the cell under the other). In the file every person stands marked
// exactly once, so both programs place it where it was. Person bytes above
// 3 name nobody and are kept as they are.
//
// Who keeps a shared cell: the person the layer names there (the one the
// screen shows), else the lowest number. Any other person on it is marked
// on the nearest cell that no mark names, counted in steps.
#include "world/map.h"
#include "world/person.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

bool isPersonMark(byte value) { return value >= 1 && value <= MAX_PERSON; }

byte& personByte(byte* file, int x, int y) {
    return file[(y * MAX_MAP_X + x) * MAP_CELL_BYTES + Emap_person];
}

bool freeCell(byte* file, int x, int y) {
    return insideMap(static_cast<int16>(x), static_cast<int16>(y)) && !isPersonMark(personByte(file, x, y));
}

// The nearest free cell to (x, y), rows before columns at each distance.
bool nearestFreeCell(byte* file, int x, int y, int& free_x, int& free_y) {
    for (int distance = 1; distance < MAX_MAP_X + MAX_MAP_Y; distance++) {
        for (int dy = -distance; dy <= distance; dy++) {
            const int dx = distance - std::abs(dy);
            for (int side : {-dx, dx}) {
                if (freeCell(file, x + side, y + dy)) {
                    free_x = x + side;
                    free_y = y + dy;
                    return true;
                }
            }
        }
    }
    return false;
}

// Each pass marks the persons it can; a person is marked in the first
// pass that takes it.
enum TMarkPass { Emark_named, Emark_own_cell, Emark_nearest };

bool markPerson(const TMap& store, byte* file, const TPerson& p, TMarkPass pass) {
    int x = p.returnX();
    int y = p.returnY();
    switch (pass) {
    case Emark_named:
        if (store.readMap(Emap_person, p.returnX(), p.returnY()) != p.returnNumber()) return false;
        break;
    case Emark_own_cell:
        if (!freeCell(file, x, y)) return false;
        break;
    case Emark_nearest:
        if (!nearestFreeCell(file, p.returnX(), p.returnY(), x, y)) return false;
        break;
    }
    personByte(file, x, y) = static_cast<byte>(p.returnNumber());
    return true;
}

}  // namespace

void buildMapFile(const TMap& store, byte* file) {
    std::memcpy(file, store.m_map_data, MAP_FILE_SIZE);
    for (std::size_t i = Emap_person; i < MAP_FILE_SIZE; i += MAP_CELL_BYTES) {
        if (isPersonMark(file[i])) file[i] = 0;
    }
    bool marked[MAX_PERSON + 1] = {};
    for (TMarkPass pass : {Emark_named, Emark_own_cell, Emark_nearest}) {
        for (int k = 1; k <= MAX_PERSON; k++) {
            const TPerson* p = person[k];
            if (p == nullptr || marked[k] || !insideMap(p->returnX(), p->returnY())) continue;
            marked[k] = markPerson(store, file, *p, pass);
        }
    }
}
