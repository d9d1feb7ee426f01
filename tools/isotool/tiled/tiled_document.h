#pragma once
// A Tiled map as the two readers (the XML .tmx, the JSON .tmj) find it:
// only what the import looks at, with the layer data already unpacked.
// Both readers check the map's frame (orientation, size, tile size) before
// they unpack any layer, so no layer data is read for a map of another size.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct tiled_property_T {
    std::string name;
    std::string value;  // as text, whatever its type
};
using tiled_properties_T = std::vector<tiled_property_T>;

struct tiled_tileset_T {
    std::uint32_t first_gid = 0;
    std::string name;
};

struct tiled_tile_layer_T {
    std::string name;
    std::vector<std::uint32_t> gids;  // TILED_CELLS of them, row by row, flip bits and all
    tiled_properties_T properties;
};

struct tiled_object_T {
    std::string name;
    double x = 0, y = 0;  // where Tiled puts it: for an isometric map, tile heights along column and row
};

struct tiled_object_layer_T {
    std::string name;
    std::vector<tiled_object_T> objects;
    tiled_properties_T properties;
};

struct tiled_document_T {
    std::string name;  // the file, for messages
    tiled_properties_T properties;
    std::vector<tiled_tileset_T> tilesets;
    std::vector<tiled_tile_layer_T> tile_layers;
    std::vector<tiled_object_layer_T> object_layers;
    std::vector<std::string> other_layers;  // image layers and the like: "image layer "sky""
};

// What a map's frame must be; failData naming what it is and what was expected.
struct tiled_frame_T {
    std::string orientation;
    long width = 0, height = 0, tile_width = 0, tile_height = 0;
    bool infinite = false;
};
void refuseOtherFrame(const tiled_frame_T& frame, const std::string& name);

// The name of the tileset in an external file, given the `source` the map
// names it by. The import reads the file beside the map; the fuzz target
// answers from memory.
using tileset_reader_T = std::function<std::string(const std::string& source)>;

// The largest map file, or tileset file, the import reads: a Tiled map of
// this size with every cell in its most long-winded form stays far below it.
constexpr std::size_t LARGEST_TILED_FILE = 4u << 20;
// Groups within groups, as deep as the readers follow them.
constexpr int DEEPEST_GROUP = 32;

tiled_document_T readTmx(const std::string& text, const std::string& name, const tileset_reader_T& tilesets);
tiled_document_T readTmj(const std::string& text, const std::string& name, const tileset_reader_T& tilesets);
// The name a tileset file gives itself: XML (.tsx) or JSON (.tsj, .json),
// told apart by its first character.
std::string tilesetNameOfText(const std::string& text, const std::string& name);
std::string tilesetNameOfXml(const std::string& text, const std::string& name);
std::string tilesetNameOfJson(const std::string& text, const std::string& name);
