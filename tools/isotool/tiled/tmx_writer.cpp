// The map and its three tilesets as Tiled's XML files, written with
// pugixml: layer data as CSV, one row of the map per line, so that a
// changed cell shows in a text diff too.
#include "tools/isotool/tiled/odd_bytes.h"
#include "tools/isotool/tiled/tiled_export.h"
#include "tools/isotool/tiled/tiled_layout.h"

#include "world/map.h"

#include <pugixml.hpp>

#include <sstream>

namespace {

// Person p's object shows its first picture facing the viewer (frame 0, lower right).
constexpr int SHOWN_FACING = 1;
// Each person owns eight consecutive tiles in the persons tileset, so person n's tiles start (n -
// 1) * 8 after the first gid.
constexpr int IMAGES_PER_PERSON = 8;
constexpr const char* FORMAT_VERSION = "1.8";

// The map is stored row by row, 100 cells of three bytes each: attribute 0 of cell (2, 1) is byte
// 300 + 6 = 306. Nothing is range-checked, so callers must pass a full map and coordinates inside
// it.
byte cellByte(const std::vector<byte>& map, int x, int y, int attribute) {
    return map[y * 300 + x * 3 + attribute];
}

// The tile image the view draws for a cell: its edge bits say where the height changes behind it.
int edgeBits(const std::vector<byte>& map, int x, int y) {
    const byte height = cellByte(map, x, y, Emap_height);
    // Bit 1 is set when the cell at y - 1 has another height, bit 2 when the cell at x + 1 has. A
    // neighbour outside the map counts as no change, so the result is 0 to 3. A cell of height 2
    // with 0 at y - 1 and 2 at x + 1 gives 1.
    int bits = 0;
    if (y > 0 && cellByte(map, x, y - 1, Emap_height) != height) bits |= 1;
    if (x + 1 < MAX_MAP_X && cellByte(map, x + 1, y, Emap_height) != height) bits |= 2;
    return bits;
}

// Serialises with one space per indent level; pugixml puts the XML declaration in front by itself.
std::string xmlText(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, " ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// Builds a tileset around one picture. The sheet's measurements must match the picture stored
// under the given name, since Tiled cuts the tiles from it by these numbers.
pugi::xml_document tilesetDocument(const char* name, const tileset_sheet_T& sheet, const std::string& picture,
                                   bool objects) {
    pugi::xml_document document;
    pugi::xml_node tileset = document.append_child("tileset");
    tileset.append_attribute("version") = FORMAT_VERSION;
    tileset.append_attribute("name") = name;
    tileset.append_attribute("tilewidth") = sheet.tile_width;
    tileset.append_attribute("tileheight") = sheet.tile_height;
    tileset.append_attribute("tilecount") = sheet.tiles;
    tileset.append_attribute("columns") = sheet.columns;
    // With this alignment Tiled takes an object's position as the middle of its picture's bottom
    // edge, so a person stands on the point personLayer writes.
    if (objects) tileset.append_attribute("objectalignment") = "bottom";
    // A zero offset is Tiled's default and is left out.
    if (sheet.offset_x != 0 || sheet.offset_y != 0) {
        pugi::xml_node offset = tileset.append_child("tileoffset");
        offset.append_attribute("x") = sheet.offset_x;
        offset.append_attribute("y") = sheet.offset_y;
    }
    pugi::xml_node image = tileset.append_child("image");
    image.append_attribute("source") = picture.c_str();
    image.append_attribute("width") = sheet.width;
    image.append_attribute("height") = sheet.height;
    return document;
}

// An empty value writes nothing, so a map without odd bytes or absent persons gets no property.
// The node is a handle passed by value, and changes through it reach the document.
void addProperty(pugi::xml_node node, const char* name, const std::string& value) {
    if (value.empty()) return;
    pugi::xml_node properties = node.child("properties");
    // Prepending keeps <properties> ahead of the layer's other children even when those were added
    // earlier, as personLayer does with its objects. A second call finds the element and adds to
    // it.
    if (!properties) properties = node.prepend_child("properties");
    pugi::xml_node property = properties.append_child("property");
    property.append_attribute("name") = name;
    property.append_attribute("value") = value.c_str();
}

struct layer_cells_T {
    std::vector<std::uint32_t> gids = std::vector<std::uint32_t>(TILED_CELLS, 0);
    std::vector<odd_byte_T> odd;
};

// gid_of gives a cell's tile, or 0 when its byte goes to the odd bytes.
template <typename gid_of_T>
layer_cells_T layerCells(const std::vector<byte>& map, int attribute, gid_of_T gid_of) {
    layer_cells_T cells;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const std::uint32_t gid = gid_of(x, y);
            // The loop runs in the map's x and y order while the list is in Tiled's cell order, so
            // each gid is placed by index and not appended.
            cells.gids[layerIndexOf(x, y)] = gid;
            // Gid 0 is the marker for an odd byte, so the tilesets' first gids have to be above 0;
            // otherwise tile 0 without edges would be recorded as odd too.
            if (gid == 0) cells.odd.push_back({x, y, cellByte(map, x, y, attribute)});
        }
    }
    return cells;
}

// Needs a list of TILED_CELLS gids. The leading newline starts the first row on a line of its own;
// every number but the last is followed by a comma, including the one that ends a row.
std::string csvOf(const std::vector<std::uint32_t>& gids) {
    std::string text = "\n";
    for (int i = 0; i < TILED_CELLS; i++) {
        text += std::to_string(gids[i]);
        if (i + 1 < TILED_CELLS) text += ',';
        if ((i + 1) % TILED_MAP_SIDE == 0) text += '\n';
    }
    return text;
}

void tileLayer(pugi::xml_node map, int id, const char* name, const layer_cells_T& cells) {
    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = id;
    layer.append_attribute("name") = name;
    layer.append_attribute("width") = TILED_MAP_SIDE;
    layer.append_attribute("height") = TILED_MAP_SIDE;
    addProperty(layer, ODD_BYTES_PROPERTY, oddBytesText(cells.odd));
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = "csv";
    data.append_child(pugi::node_pcdata).set_value(csvOf(cells.gids).c_str());
}

// Writes an object for each person found and returns the next free object id, which mapText needs
// for nextobjectid.
int personLayer(pugi::xml_node map, int id, const std::vector<byte>& map_bytes,
                const tileset_sheet_T& persons) {
    pugi::xml_node layer = map.append_child("objectgroup");
    layer.append_attribute("id") = id;
    layer.append_attribute("name") = PERSONS_LAYER;
    std::vector<odd_byte_T> odd;
    // One entry more than there are persons, so that the person's number is the index and entry 0
    // stays unused.
    std::vector<bool> seen(PERSON_COUNT + 1, false);
    int object_id = 1;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const byte number = cellByte(map_bytes, x, y, Emap_person);
            // Numbers above PERSON_COUNT have no picture and are kept as odd bytes; 0 is an empty
            // cell and leaves no trace.
            if (number > PERSON_COUNT) odd.push_back({x, y, number});
            if (number == 0 || number > PERSON_COUNT) continue;
            // A person standing in two cells gives two objects with different ids but is marked
            // once.
            seen[number] = true;
            const tiled_cell_T cell = tiledCellOf(x, y);
            pugi::xml_node object = layer.append_child("object");
            object.append_attribute("id") = object_id++;
            object.append_attribute("name") = std::to_string(number).c_str();
            object.append_attribute("gid") =
                PERSONS_FIRST_GID + (number - 1) * IMAGES_PER_PERSON + SHOWN_FACING;
            // In an isometric map Tiled measures both object axes in tile heights, so the width
            // does not appear here. The added half puts the point in the cell's centre: with a
            // height of 20, column 3 would give 60 + 10 = 70.
            object.append_attribute("x") = cell.column * TILED_TILE_HEIGHT + TILED_TILE_HEIGHT / 2;
            object.append_attribute("y") = cell.row * TILED_TILE_HEIGHT + TILED_TILE_HEIGHT / 2;
            object.append_attribute("width") = persons.tile_width;
            object.append_attribute("height") = persons.tile_height;
        }
    }
    // Lists the persons without a cell, separated by blanks: if only 1 and 3 are missing, the text
    // is "1 3".
    std::string absent;
    for (int number = 1; number <= PERSON_COUNT; number++) {
        if (!seen[number]) absent += (absent.empty() ? "" : " ") + std::to_string(number);
    }
    addProperty(layer, ODD_BYTES_PROPERTY, oddBytesText(odd));
    addProperty(layer, ABSENT_PROPERTY, absent);
    return object_id;
}

void tilesetReference(pugi::xml_node map, std::uint32_t first, const char* file) {
    pugi::xml_node tileset = map.append_child("tileset");
    tileset.append_attribute("firstgid") = first;
    tileset.append_attribute("source") = file;
}

std::string mapText(const std::vector<byte>& map_bytes, const tileset_sheet_T& persons) {
    pugi::xml_document document;
    pugi::xml_node map = document.append_child("map");
    for (const auto& [name, value] : {std::pair{"version", FORMAT_VERSION},
                                      {"orientation", "isometric"},
                                      {"renderorder", "right-down"}}) {
        map.append_attribute(name) = value;
    }
    map.append_attribute("width") = TILED_MAP_SIDE;
    map.append_attribute("height") = TILED_MAP_SIDE;
    map.append_attribute("tilewidth") = TILED_TILE_WIDTH;
    map.append_attribute("tileheight") = TILED_TILE_HEIGHT;
    map.append_attribute("infinite") = 0;
    // Both attributes are created here to stand among the map's others and receive their values
    // once the layers are written.
    pugi::xml_attribute next_layer = map.append_attribute("nextlayerid");
    pugi::xml_attribute next_object = map.append_attribute("nextobjectid");
    // These names must equal the file names tiledExportFiles gives the tilesets, or Tiled cannot
    // find them beside the map.
    tilesetReference(map, GROUND_FIRST_GID, "ground.tsx");
    tilesetReference(map, HEIGHTS_FIRST_GID, "heights.tsx");
    tilesetReference(map, PERSONS_FIRST_GID, "persons.tsx");
    tileLayer(map, 1, GROUND_LAYER, layerCells(map_bytes, Emap_tile, [&](int x, int y) -> std::uint32_t {
                  const byte tile = cellByte(map_bytes, x, y, Emap_tile);
                  // Each ground kind has four pictures, one per edge combination: kind 2 with edge
                  // bits 1 is tile 2 * 4 + 1 = 9 after the first gid. A byte that is no known kind
                  // gives 0 and is kept as odd.
                  return tile < GROUND_KINDS ? GROUND_FIRST_GID + tile * 4 + edgeBits(map_bytes, x, y) : 0;
              }));
    tileLayer(map, 2, HEIGHTS_LAYER, layerCells(map_bytes, Emap_height, [&](int x, int y) -> std::uint32_t {
                  const byte height = cellByte(map_bytes, x, y, Emap_height);
                  return height < HEIGHT_TILES ? HEIGHTS_FIRST_GID + height : 0;
              }));
    next_object = personLayer(map, 3, map_bytes, persons);
    // Layers 1 to 3 are taken, so 4 is the next free id; adding a layer means raising this.
    next_layer = 4;
    return xmlText(document);
}

output_file_T textFile(const char* name, const std::string& text) {
    return {name, {text.begin(), text.end()}};
}

}  // namespace

// Makes the sheets first because each serves twice, for the picture and for its tileset's
// measurements; the persons sheet also gives the map its object sizes.
std::vector<output_file_T> tiledExportFiles(const graphic_file_T& graphics,
                                            const std::vector<byte>& map_bytes) {
    const tileset_sheet_T ground = groundSheet(graphics);
    const tileset_sheet_T heights = heightSheet();
    const tileset_sheet_T persons = personSheet(graphics);
    return {
        textFile("ground.tsx", xmlText(tilesetDocument(GROUND_TILESET, ground, "ground.png", false))),
        {"ground.png", ground.png},
        textFile("heights.tsx", xmlText(tilesetDocument(HEIGHTS_TILESET, heights, "heights.png", false))),
        {"heights.png", heights.png},
        textFile("persons.tsx", xmlText(tilesetDocument(PERSONS_TILESET, persons, "persons.png", true))),
        {"persons.png", persons.png},
        textFile(TILED_MAP_FILE, mapText(map_bytes, persons)),
    };
}
