// tiled-import's XML reader (.tmx) under hostile input: the whole input is
// the map file; its tilesets are the export's own.
#include "fuzz/tiled_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzTiledMap(data, size, false);
    return 0;
}
