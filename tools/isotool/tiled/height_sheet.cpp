// The heights tileset: for each height 0..4 a see-through diamond the size
// of a cell's top face, coloured from low (blue) to high (red), with the
// height as a digit in its middle, so the ground shows through and the
// number can be read at a glance.
#include "tools/isotool/png/io.h"
#include "tools/isotool/tiled/tiled_export.h"
#include "tools/isotool/tiled/tiled_layout.h"

#include <cmath>

namespace {

constexpr int DIGIT_COLUMNS = 5, DIGIT_LINES = 7, DIGIT_SCALE = 2;
// The digits 0..4, five columns by seven lines, '#' painted.
const char* const DIGITS[HEIGHT_TILES][DIGIT_LINES] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
};
const rgb_T FILLS[HEIGHT_TILES] = {
    {40, 90, 220}, {40, 180, 90}, {230, 210, 50}, {240, 130, 30}, {220, 40, 40}};
constexpr byte FILL_ALPHA = 60, RIM_ALPHA = 160;
constexpr double RIM = 1.5;  // pixels of the diamond's rim

struct rgba_T {
    byte red, green, blue, alpha;
};

// How far inside the cell's diamond a pixel's middle lies, in pixels across; negative outside.
double depthInside(int c, int l) {
    const double half_width = TILED_TILE_WIDTH / 2.0, half_height = TILED_TILE_HEIGHT / 2.0;
    const double dy = std::fabs(l + 0.5 - half_height);
    return half_width * (1.0 - dy / half_height) - std::fabs(c + 0.5 - half_width);
}

bool digitPixel(int height, int c, int l) {
    const int left = (TILED_TILE_WIDTH - DIGIT_COLUMNS * DIGIT_SCALE) / 2;
    const int top = (TILED_TILE_HEIGHT - DIGIT_LINES * DIGIT_SCALE) / 2;
    const int dc = (c - left) / DIGIT_SCALE, dl = (l - top) / DIGIT_SCALE;
    if (c < left || l < top || dc >= DIGIT_COLUMNS || dl >= DIGIT_LINES) return false;
    return DIGITS[height][dl][dc] == '#';
}

rgba_T heightPixel(int height, int c, int l) {
    if (digitPixel(height, c, l)) return {255, 255, 255, 255};
    if (digitPixel(height, c - 1, l - 1)) return {0, 0, 0, 255};  // the digit's shadow
    const double depth = depthInside(c, l);
    const rgb_T fill = FILLS[height];
    if (depth < 0) return {0, 0, 0, 0};
    if (depth < RIM) return {fill.red, fill.green, fill.blue, RIM_ALPHA};
    return {fill.red, fill.green, fill.blue, FILL_ALPHA};
}

}  // namespace

tileset_sheet_T heightSheet() {
    tileset_sheet_T sheet;
    sheet.tile_width = TILED_TILE_WIDTH;
    sheet.tile_height = TILED_TILE_HEIGHT;
    sheet.columns = HEIGHT_TILES;
    sheet.tiles = HEIGHT_TILES;
    sheet.width = TILED_TILE_WIDTH * HEIGHT_TILES;
    sheet.height = TILED_TILE_HEIGHT;
    std::vector<byte> rgba;
    for (int l = 0; l < sheet.height; l++) {
        for (int x = 0; x < sheet.width; x++) {
            const rgba_T p = heightPixel(x / TILED_TILE_WIDTH, x % TILED_TILE_WIDTH, l);
            rgba.insert(rgba.end(), {p.red, p.green, p.blue, p.alpha});
        }
    }
    sheet.png = rgbaPng(sheet.width, sheet.height, rgba);
    return sheet;
}
