#pragma once
// A Tiled map as the two readers (the XML .tmx, the JSON .tmj) find it:
// only what the import looks at, with the layer data already unpacked.
// Both readers check the map's frame (orientation, size, tile size) before
// they unpack any layer, so no layer data is read for a map of another size.
#include <cstdint>
#include <functional>
#include <optional>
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

// What an object of a map, or the one object of a template, says of itself:
// a field it leaves out is empty. An object placed from a template takes
// the template's fields where it gives none of its own, as Tiled does.
struct tiled_object_fields_T {
    std::optional<std::string> name;
    std::optional<double> x, y;
};
tiled_object_fields_T withTemplate(const tiled_object_fields_T& own, const tiled_object_fields_T& from);
// The object of the template an object names by its `template` path.
using template_reader_T = std::function<tiled_object_fields_T(const std::string& source)>;

// The files a map names beside it.
struct tiled_files_T {
    tileset_reader_T tileset;
    template_reader_T object_template;
};

// The largest map file, or tileset file, the import reads: a Tiled map of
// this size with every cell in its most long-winded form stays far below it.
constexpr std::size_t LARGEST_TILED_FILE = 4u << 20;
// A template holds one object: this is far more than any needs. A map may
// name this many templates (the persons need three).
constexpr std::size_t LARGEST_TEMPLATE_FILE = 256u << 10;
constexpr std::size_t MOST_TEMPLATES = 64;
// External tileset files a map may name (the export's maps name three).
constexpr std::size_t MOST_TILESET_FILES = 64;
// Groups within groups, as deep as the readers follow them.
constexpr int DEEPEST_GROUP = 32;

tiled_document_T readTmx(const std::string& text, const std::string& name, const tiled_files_T& files);
tiled_document_T readTmj(const std::string& text, const std::string& name, const tiled_files_T& files);
// The name a tileset file gives itself: XML (.tsx) or JSON (.tsj, .json),
// told apart by its first character.
std::string tilesetNameOfText(const std::string& text, const std::string& name);
std::string tilesetNameOfXml(const std::string& text, const std::string& name);
std::string tilesetNameOfJson(const std::string& text, const std::string& name);
// The object of a template file: XML (.tx) or JSON (.tj), told apart the
// same way; failData naming the file when it is neither.
tiled_object_fields_T templateObjectOfText(const std::string& text, const std::string& name);
tiled_object_fields_T templateObjectOfXml(const std::string& text, const std::string& name);
tiled_object_fields_T templateObjectOfJson(const std::string& text, const std::string& name);
