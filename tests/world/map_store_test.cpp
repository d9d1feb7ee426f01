// Reading and writing single cell bytes, and the edge bits of the tile image.
#include "world_fixture.h"

namespace {

using MapStoreTest = WorldTest;

TEST_F(MapStoreTest, FlatMapReadsFourTimesTile) {
    makeBlankMap();
    for (byte tile = 0; tile <= 5; tile++) map->writeMap(Emap_tile, static_cast<int16>(tile * 10), 50, tile);
    for (int16 y = 0; y < MAX_MAP_Y; y++) {
        for (int16 x = 0; x < MAX_MAP_X; x++) {
            const byte tile = map->m_map_data[y][x][Emap_tile];
            ASSERT_EQ(map->readMap(Emap_tile, x, y), tile * 4) << x << "," << y;
        }
    }
}

TEST_F(MapStoreTest, EdgeBitsLookBehindAndRight) {
    makeBlankMap();
    struct case_T {
        const char* what;
        byte behind;  // height of (x, y - 1)
        byte right;   // height of (x + 1, y)
        byte tile_no;
    };
    // The cell itself stands at height 2, tile 2.
    const case_T cases[] = {
        {"both same", 2, 2, 8},     {"behind higher", 4, 2, 9}, {"behind lower", 0, 2, 9},
        {"right higher", 2, 3, 10}, {"right lower", 2, 1, 10},  {"both differ", 0, 255, 11},
    };
    for (const case_T& c : cases) {
        map->writeMap(Emap_tile, 40, 40, 2);
        setHeight(40, 40, 2);
        setHeight(40, 39, c.behind);
        setHeight(41, 40, c.right);
        EXPECT_EQ(map->readMap(Emap_tile, 40, 40), c.tile_no) << c.what;
    }
}

TEST_F(MapStoreTest, NeighboursOutsideTheMapSetNoBit) {
    makeBlankMap();
    for (int16 i = 0; i < MAX_MAP_X; i++) {
        setHeight(i, 0, 1);   // row 0 differs from row 1 below it, not from row -1
        setHeight(99, i, 2);  // column 99 differs from column 98, not from column 100
    }
    setHeight(99, 0, 1);
    for (int16 i = 0; i < 98; i++) {
        EXPECT_EQ(map->readMap(Emap_tile, i, 0) & 1, 0) << "row 0, x " << i;
        EXPECT_EQ(map->readMap(Emap_tile, 99, static_cast<int16>(i + 1)) & 2, 0) << "column 99, y " << i + 1;
    }
    // The cells next to them do see the step.
    EXPECT_EQ(map->readMap(Emap_tile, 5, 1), 3 * 4 + 1);
    EXPECT_EQ(map->readMap(Emap_tile, 98, 50), 3 * 4 + 2);
    EXPECT_EQ(map->isUnvalancedMap(-1, 0, 7), 0);
    EXPECT_EQ(map->isUnvalancedMap(5, 0, 7), 1);
}

TEST_F(MapStoreTest, OutsideReadsZeroAndWritesNothing) {
    makeBlankMap();
    for (int16 y = 0; y < MAX_MAP_Y; y++) {
        for (int16 x = 0; x < MAX_MAP_X; x++) {
            for (int a = 0; a < MAP_CELL_BYTES; a++)
                map->m_map_data[y][x][a] = static_cast<byte>(x + y + a + 1);
        }
    }
    const map_bytes_T before = storeBytes(*map);
    const int16 outside[][2] = {{-1, 0}, {0, -1}, {100, 0}, {0, 100}, {-32768, 50}, {50, 32767}, {100, 100}};
    for (const auto& xy : outside) {
        for (TMapAttribute a : {Emap_tile, Emap_height, Emap_person}) {
            EXPECT_EQ(map->readMap(a, xy[0], xy[1]), 0) << xy[0] << "," << xy[1];
            map->writeMap(a, xy[0], xy[1], 0xAA);
        }
    }
    EXPECT_EQ(storeBytes(*map), before);
    // An attribute that is not one of the three reads 0 and writes nothing.
    EXPECT_EQ(map->readMap(static_cast<TMapAttribute>(3), 5, 5), 0);
    map->writeMap(static_cast<TMapAttribute>(3), 5, 5, 0xAA);
    EXPECT_EQ(storeBytes(*map), before);
}

TEST_F(MapStoreTest, BytesAreAddressedRowByRow) {
    makeBlankMap();
    map->writeMap(Emap_height, 7, 2, 9);
    map->writeMap(Emap_person, 99, 99, 3);
    const map_bytes_T bytes = storeBytes(*map);
    EXPECT_EQ(bytes[2 * 300 + 7 * 3 + 1], 9);
    EXPECT_EQ(bytes[MAP_FILE_SIZE - 1], 3);
    EXPECT_EQ(sizeof(TMap), MAP_FILE_SIZE);
}

TEST_F(MapStoreTest, TileBytesBeyondTheImagesWrapInEightBits) {
    makeBlankMap();
    map->writeMap(Emap_tile, 10, 10, 64);   // 256 wraps to 0
    map->writeMap(Emap_tile, 11, 10, 255);  // 1020 wraps to 252
    EXPECT_EQ(map->readMap(Emap_tile, 10, 10), 0);
    EXPECT_EQ(map->readMap(Emap_tile, 11, 10), 252);
}

}  // namespace
