#pragma once
// How a map file is laid out as a Tiled map, shared by the export and the
// import.
//
// The Tiled map is isometric, 100 x 100 cells of 60 x 28 pixels: the
// steps of the engine's view (30 columns and 14 lines per cell). Tiled's
// column axis runs to the lower right and its row axis to the lower left,
// so that the map shows the world the way the programs do, map +y to the
// lower right and +x to the upper right:
//
//     Tiled column = y          Tiled row = 99 - x
//
// and the cells behind a cell on screen, (x, y - 1) and (x + 1, y), lie
// behind it in Tiled too, where the tile images draw their cliff edges.
//
//   layer "ground"   tiles from tileset "ground": the 24 tile images in 6
//                    rows of 4 (row t is tile t, its column the edge bits);
//                    any of a row's four paints tile t
//   layer "heights"  tiles from tileset "heights": 5 tiles, heights 0..4
//   layer "persons"  objects named 1, 2, 3, each at its cell
//
// What the tilesets cannot show lives in a layer property ODD_BYTES_PROPERTY,
// "X,Y=V" for each such cell in the map's own coordinates: a tile byte above
// 5 (its ground cell is left empty), a height above 4 (its heights cell is
// empty), a person byte above 3 (nobody, as the programs read it). The
// persons layer's ABSENT_PROPERTY names the persons the map holds in no
// cell, so such a map comes back as it was. A cell painted in Tiled wins
// over the property.
#include "base/types.h"

#include <cstdint>
#include <string>

constexpr int TILED_MAP_SIDE = 100;
constexpr int TILED_CELLS = TILED_MAP_SIDE * TILED_MAP_SIDE;
constexpr int TILED_TILE_WIDTH = 60;
constexpr int TILED_TILE_HEIGHT = 28;

constexpr int GROUND_KINDS = 6;
constexpr int GROUND_TILES = 24;  // 4 per kind: the edge bits
constexpr int HEIGHT_TILES = 5;   // heights 0..4
constexpr int PERSON_COUNT = 3;
constexpr int PERSON_TILES = 24;  // every person image, 8 per person

// The tile images are 51 lines high; drawn from the cell's top corner down.
constexpr int GROUND_IMAGE_LINES = 51;
constexpr int GROUND_TILE_OFFSET = GROUND_IMAGE_LINES - TILED_TILE_HEIGHT;

inline constexpr const char* GROUND_LAYER = "ground";
inline constexpr const char* HEIGHTS_LAYER = "heights";
inline constexpr const char* PERSONS_LAYER = "persons";
inline constexpr const char* GROUND_TILESET = "ground";
inline constexpr const char* HEIGHTS_TILESET = "heights";
inline constexpr const char* PERSONS_TILESET = "persons";
inline constexpr const char* ODD_BYTES_PROPERTY = "odd bytes";
inline constexpr const char* ABSENT_PROPERTY = "absent";

// The first global tile id of each tileset in an exported map.
constexpr std::uint32_t GROUND_FIRST_GID = 1;
constexpr std::uint32_t HEIGHTS_FIRST_GID = GROUND_FIRST_GID + GROUND_TILES;
constexpr std::uint32_t PERSONS_FIRST_GID = HEIGHTS_FIRST_GID + HEIGHT_TILES;

struct tiled_cell_T {
    int column, row;
};
inline tiled_cell_T tiledCellOf(int x, int y) { return {y, TILED_MAP_SIDE - 1 - x}; }
inline int mapXOf(int row) { return TILED_MAP_SIDE - 1 - row; }
inline int mapYOf(int column) { return column; }
// The index of cell (x, y) in a layer's data, row by row.
inline int layerIndexOf(int x, int y) {
    const tiled_cell_T cell = tiledCellOf(x, y);
    return cell.row * TILED_MAP_SIDE + cell.column;
}

// "cell (12, 40) (Tiled's column 40, row 87)": the map's coordinates, as
// isotool check and the grids give them, and where Tiled shows the cell.
std::string cellName(int x, int y);
