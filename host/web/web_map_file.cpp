// The world as the running program holds it, for the page's link to it
// (page/worlds.js): the map file that F2 would save.
#include "world/map.h"

#include <emscripten.h>

// MAP_FILE_SIZE bytes, or null before the program has made its map.
extern "C" EMSCRIPTEN_KEEPALIVE const byte* webMapFile() {
    static byte file[MAP_FILE_SIZE];
    if (map == nullptr) return nullptr;
    buildMapFile(*map, file);
    return file;
}
