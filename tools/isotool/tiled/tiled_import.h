#pragma once
// A Tiled map, as the readers found it, back to the 30000 bytes of a map
// file (the layout in tiled_layout.h).
#include "base/types.h"
#include "tools/isotool/tiled/tiled_document.h"

#include <string>
#include <vector>

struct tiled_import_T {
    std::vector<byte> map;              // MAP_FILE_SIZE bytes
    std::vector<std::string> warnings;  // what was ignored, for standard error
};

// failData with every fault found in a pass, the first few named: a layer
// or tileset missing or twice, a cell painted from another tileset or left
// empty, a person missing, twice on a cell or off the map.
tiled_import_T mapOfDocument(const tiled_document_T& document);

// Reads MAP.tmx, .tmj or .json (by its first character: '<' XML, else
// JSON), its external tilesets beside it, and gives the map file.
tiled_import_T importTiledFile(const std::string& path);
