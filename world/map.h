#pragma once
// The world: 100 x 100 cells of (tile, height, person).
#include "base/types.h"

constexpr int16 MAX_MAP_X = 100;
constexpr int16 MAX_MAP_Y = 100;
constexpr int MAP_CELL_BYTES = 3;
constexpr unsigned MAP_FILE_SIZE = 30000;

enum TMapAttribute : byte { Emap_tile = 0, Emap_height = 1, Emap_person = 2 };

extern const char* MAP_FILE_NAME;  // "MAP.DAT"

class TMap {
public:
    TMap();  // reads MAP.DAT (or makes a world, see program_T), places the persons
    ~TMap();

    static void* operator new(std::size_t bytes);
    static void operator delete(void* block);

    byte readMap(TMapAttribute attribute, int16 x, int16 y) const;
    void writeMap(TMapAttribute attribute, int16 x, int16 y, byte value);
    boolean isUnvalancedMap(int16 x, int16 y, byte height) const;
    void generateMap();  // the editor's random world

    byte m_map_data[MAX_MAP_Y][MAX_MAP_X][MAP_CELL_BYTES];
};

extern TMap* map;

// One unsigned comparison per coordinate: a negative one wraps round to a
// large one.
inline bool insideMap(int16 x, int16 y) {
    return static_cast<word>(x) < MAX_MAP_X && static_cast<word>(y) < MAX_MAP_Y;
}

inline boolean TMap::isUnvalancedMap(int16 x, int16 y, byte height) const {
    return (insideMap(x, y) && m_map_data[y][x][Emap_height] != height) ? 1 : 0;
}

inline byte TMap::readMap(TMapAttribute attribute, int16 x, int16 y) const {
    if (!insideMap(x, y)) return 0;
    if (attribute == Emap_height || attribute == Emap_person) return m_map_data[y][x][attribute];
    if (attribute != Emap_tile) return 0;
    const byte h = m_map_data[y][x][Emap_height];
    byte tile_no = static_cast<byte>(m_map_data[y][x][Emap_tile] * 4);
    if (isUnvalancedMap(x, static_cast<int16>(y - 1), h)) tile_no = static_cast<byte>(tile_no + 1);
    if (isUnvalancedMap(static_cast<int16>(x + 1), y, h)) tile_no = static_cast<byte>(tile_no + 2);
    return tile_no;
}

inline void TMap::writeMap(TMapAttribute attribute, int16 x, int16 y, byte value) {
    if (insideMap(x, y) && attribute <= Emap_person) m_map_data[y][x][attribute] = value;
}

// The map file of the world as it stands, MAP_FILE_SIZE bytes into `file`:
// tiles and heights as they are, the person layer made from the persons,
// each of them marked exactly once (world/map_save.cpp).
void buildMapFile(const TMap& store, byte* file);

// Deletes the map if there is one (tests, between runs).
void releaseMap();
