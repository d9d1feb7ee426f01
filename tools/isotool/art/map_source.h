#pragma once
// The world's source, three files in art/map/:
//
//   tiles.txt    key lines "key <char> <tile 0..5>", then a line "grid" and
//                100 lines of 100 characters: row y = 0 first, cell x = 0 first
//   heights.txt  a line "grid", then 100 lines of 100 digits 0..4
//   persons.txt  lines "<person 1..3> <x> <y>", each person once
//
// Text before "grid" may hold comments ('#'). The result is the map file's
// 30000 bytes: per row, per cell, the tile, height and person bytes.
#include "world/map.h"

#include <string>
#include <vector>

constexpr int MAX_GROUND_HEIGHT = 4;

std::vector<byte> readMapSource(const std::string& map_dir);

// The other way: the three sources of a map's 30000 bytes, with the shipped
// world's keys (~ water, ^ rock, : sand, . grass, = path, * snow), so that
// reading them back gives the same bytes. A map they cannot carry is
// refused (failData, naming `name` and the cells): a tile above 5, a height
// above 4, a person byte above 3, a person in no cell or in several.
struct map_sources_T {
    std::string tiles, heights, persons;
};
map_sources_T mapSourceTexts(const std::vector<byte>& cells, const std::string& name);
