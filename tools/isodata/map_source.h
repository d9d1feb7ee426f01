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
