#pragma once
// What the two Tiled map fuzz targets share: the tilesets the export
// writes and templates of the three persons, answered from memory, and the
// checks on what the import made.
#include <cstddef>
#include <cstdint>
#include <string>

// Reads `text` as the target's form (XML or JSON) and puts the map
// together; a refusal must carry a message, an accepted map must be one
// map file.
void fuzzTiledMap(const std::uint8_t* data, std::size_t size, bool json);
