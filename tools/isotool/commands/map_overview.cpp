// isotool map-overview MAP.DAT OUT.png [--tiles _TAMO.DAT]: the whole map from above, x to the
// right and y downward, one 6 x 6 block per cell in its tile's colour (the
// shipped kinds' colours, or with --tiles the colour each flat tile image
// of a graphic data file paints most), brighter the higher it stands. A darker top edge marks a height change
// toward (x, y - 1), a darker right edge one toward (x + 1, y): the two edge
// bits that choose the tile image. Persons are squares in their own colour;
// tiles above 5 are magenta, the colour of trouble.
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/map_check.h"
#include "tools/isotool/png/io.h"
#include "tools/isotool/png/palette_colours.h"

#include "graphics/encoder.h"
#include "world/map.h"

#include <algorithm>
#include <array>

namespace {

constexpr int BLOCK = 6;
constexpr int SIDE = MAX_MAP_X * BLOCK;
constexpr int MAX_SHADED_HEIGHT = 4;

constexpr int TILE_KINDS = 6;
// The shipped ground kinds: water, rock, sand, grass, path, snow.
const rgb_T SHIPPED_COLOURS[TILE_KINDS] = {{50, 90, 200}, {130, 130, 135}, {215, 195, 120},
                                           {70, 160, 60}, {150, 110, 70},  {240, 240, 245}};
const rgb_T UNKNOWN_TILE = {255, 0, 255};
const rgb_T PERSON_COLOURS[] = {{255, 220, 0}, {230, 30, 30}, {0, 220, 230}};
const rgb_T OUTLINE = {0, 0, 0};

struct canvas_T {
    std::vector<byte> rgb = std::vector<byte>(static_cast<std::size_t>(SIDE) * SIDE * 3);
    void put(int x, int y, rgb_T c) {
        byte* p = &rgb[(static_cast<std::size_t>(y) * SIDE + x) * 3];
        p[0] = c.red;
        p[1] = c.green;
        p[2] = c.blue;
    }
};

byte cellByte(const std::vector<byte>& bytes, int x, int y, int attribute) {
    return bytes[y * 300 + x * 3 + attribute];
}

rgb_T scaled(rgb_T c, int percent) {
    auto s = [percent](byte v) { return static_cast<byte>(std::min(255, v * percent / 100)); };
    return {s(c.red), s(c.green), s(c.blue)};
}

using tile_colours_T = std::array<rgb_T, TILE_KINDS>;

rgb_T groundColour(const tile_colours_T& colours, byte tile, byte height) {
    if (tile >= TILE_KINDS) return UNKNOWN_TILE;
    return scaled(colours[tile], 60 + 40 * std::min<int>(height, MAX_SHADED_HEIGHT) / MAX_SHADED_HEIGHT);
}

// Each kind in the colour its flat tile image (4t) paints most.
tile_colours_T coloursOfTiles(const std::string& path) {
    const graphic_file_T file = readSoundGraphicData(path);
    const std::vector<rgb_T> palette = paletteColours(file.palette);
    tile_colours_T colours{};
    for (int tile = 0; tile < TILE_KINDS; tile++) {
        std::array<int, 256> uses{};
        for (const auto& row : decodeImage(file.images[tile * 4].data())) {
            for (int pixel : row) {
                if (pixel != TRANSPARENT) uses[pixel]++;
            }
        }
        colours[tile] = palette[std::max_element(uses.begin(), uses.end()) - uses.begin()];
    }
    return colours;
}

void drawCell(canvas_T& canvas, const tile_colours_T& colours, const std::vector<byte>& bytes, int x, int y) {
    const byte height = cellByte(bytes, x, y, Emap_height);
    const rgb_T ground = groundColour(colours, cellByte(bytes, x, y, Emap_tile), height);
    const bool edge_behind = y > 0 && cellByte(bytes, x, y - 1, Emap_height) != height;
    const bool edge_right = x + 1 < MAX_MAP_X && cellByte(bytes, x + 1, y, Emap_height) != height;
    for (int dy = 0; dy < BLOCK; dy++) {
        for (int dx = 0; dx < BLOCK; dx++) {
            const bool edge = (dy == 0 && edge_behind) || (dx == BLOCK - 1 && edge_right);
            canvas.put(x * BLOCK + dx, y * BLOCK + dy, edge ? scaled(ground, 50) : ground);
        }
    }
    const byte number = cellByte(bytes, x, y, Emap_person);
    if (number < 1 || number > 3) return;
    for (int dy = 1; dy < BLOCK - 1; dy++) {
        for (int dx = 1; dx < BLOCK - 1; dx++) {
            const bool rim = dy == 1 || dx == 1 || dy == BLOCK - 2 || dx == BLOCK - 2;
            canvas.put(x * BLOCK + dx, y * BLOCK + dy, rim ? OUTLINE : PERSON_COLOURS[number - 1]);
        }
    }
}

}  // namespace

int overviewCommand(const arguments_T& arguments) {
    const bool tiles_given = arguments.size() == 4 && arguments[2] == "--tiles";
    if (arguments.size() != 2 && !tiles_given) {
        failUsage("map-overview takes a map file and an output PNG, and optionally --tiles _TAMO.DAT");
    }
    tile_colours_T colours;
    std::copy(std::begin(SHIPPED_COLOURS), std::end(SHIPPED_COLOURS), colours.begin());
    if (tiles_given) colours = coloursOfTiles(arguments[3]);
    const std::vector<byte> bytes = readMapFile(arguments[0]).bytes;
    canvas_T canvas;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) drawCell(canvas, colours, bytes, x, y);
    }
    writeFileAtomically(arguments[1], rgbPng(SIDE, SIDE, canvas.rgb));
    reportWritten({arguments[1]});
    return EXIT_SOUND;
}
