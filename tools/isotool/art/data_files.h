#pragma once
// Assembles and writes the two shipped data files.
//
// _TAMO.DAT: 768 palette bytes (red, green, blue per entry), then 24 tile
// image blocks and 24 person image blocks, each a 2-byte little-endian
// length N and N stream bytes. A 2-pixel image of colour 5 would be the
// block 06 00 | 00 02 05 05 FF FF: empty skip, literal run of 2, end of line, end.
// MAP.DAT: the 30000 cell bytes as they are.
#include "tools/isotool/art/palette_source.h"
#include "tools/isotool/art/person_grid.h"
#include "tools/isotool/art/tile_recipe.h"

#include <string>
#include <vector>

std::vector<byte> graphicDataBytes(const palette_T& palette, const ground_kinds_T& kinds,
                                   const std::vector<person_art_T>& persons);
// The person sources of a folder (every .txt), in person number order; each of
// persons 1..3 exactly once.
std::vector<person_art_T> readPersons(const std::string& folder);
