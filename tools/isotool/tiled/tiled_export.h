#pragma once
// A world (its graphic data file and its map) as a Tiled map with its
// tilesets and their pictures, laid out as tiled_layout.h says.
#include "base/types.h"
#include "tools/isotool/folder_update.h"
#include "tools/isotool/graphic_file.h"

#include <string>
#include <vector>

// One tileset's picture: every tile in a cell of the same size, in rows of
// `columns`, and where Tiled must draw a tile to put it where the engine does.
struct tileset_sheet_T {
    std::vector<byte> png;
    int tile_width = 0, tile_height = 0, columns = 0, tiles = 0;
    int width = 0, height = 0;  // of the whole picture
    int offset_x = 0, offset_y = 0;
};

// The 24 tile images in the file's palette, drawn from the cell's top corner.
tileset_sheet_T groundSheet(const graphic_file_T& graphics);
// The 24 person images, anchored at the middle of their cell's top face.
tileset_sheet_T personSheet(const graphic_file_T& graphics);
// Five see-through diamonds that show heights 0..4 by colour and digit.
tileset_sheet_T heightSheet();

// map.tmx, ground.tsx, ground.png, heights.tsx, heights.png, persons.tsx,
// persons.png; `map` holds the 30000 map bytes.
std::vector<output_file_T> tiledExportFiles(const graphic_file_T& graphics,
                                            const std::vector<byte>& map_bytes);

inline constexpr const char* TILED_MAP_FILE = "map.tmx";
