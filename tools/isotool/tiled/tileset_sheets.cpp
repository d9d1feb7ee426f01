// The tilesets' pictures. Ground and persons are the data file's own
// images in its palette, as an indexed PNG whose transparent entry is the
// lowest index no image paints (a picture painting all 256 becomes RGBA);
// the heights are drawn here.
#include "tools/isotool/png/io.h"
#include "tools/isotool/png/palette_colours.h"
#include "tools/isotool/tiled/tiled_export.h"
#include "tools/isotool/tiled/tiled_layout.h"
#include "tools/isotool/tool.h"

#include "graphics/encoder.h"

#include <algorithm>
#include <array>

namespace {

// A person image's top-left corner lies this far left of and above the
// middle of its cell's top face, as the view draws it on a cell of height 0.
constexpr int PERSON_LEFT = 25;
constexpr int PERSON_ABOVE = 62;
constexpr int PERSONS_PER_ROW = 8;
// No tileset picture grows past this; only art far beyond any tile's size would.
constexpr long LARGEST_SHEET_PIXELS = 1L << 26;

struct placed_T {
    picture_T picture;
    int left = 0, top = 0;  // within its cell
};

int widthOf(const picture_T& picture) { return picture.empty() ? 0 : static_cast<int>(picture[0].size()); }
int heightOf(const picture_T& picture) { return static_cast<int>(picture.size()); }

tileset_sheet_T drawnSheet(const std::vector<placed_T>& tiles, tileset_sheet_T sheet,
                           const std::vector<byte>& palette_bytes) {
    sheet.tiles = static_cast<int>(tiles.size());
    sheet.width = sheet.tile_width * sheet.columns;
    sheet.height = sheet.tile_height * ((sheet.tiles + sheet.columns - 1) / sheet.columns);
    if (static_cast<long>(sheet.width) * sheet.height > LARGEST_SHEET_PIXELS) {
        failData("the images are too large for one tileset picture (" + std::to_string(sheet.width) + " x " +
                 std::to_string(sheet.height) + " pixels)");
    }
    std::vector<int> pixels(static_cast<std::size_t>(sheet.width) * sheet.height, TRANSPARENT);
    std::array<bool, 256> used{};
    for (int i = 0; i < sheet.tiles; i++) {
        const int left = (i % sheet.columns) * sheet.tile_width + tiles[i].left;
        const int top = (i / sheet.columns) * sheet.tile_height + tiles[i].top;
        const picture_T& picture = tiles[i].picture;
        for (int l = 0; l < heightOf(picture); l++) {
            for (int c = 0; c < static_cast<int>(picture[l].size()); c++) {
                if (picture[l][c] == TRANSPARENT) continue;
                pixels[static_cast<std::size_t>(top + l) * sheet.width + left + c] = picture[l][c];
                used[picture[l][c]] = true;
            }
        }
    }
    const std::vector<rgb_T> colours = paletteColours(palette_bytes);
    const auto free_slot = std::find(used.begin(), used.end(), false);
    if (free_slot == used.end()) {
        std::vector<byte> rgba;
        rgba.reserve(pixels.size() * 4);
        for (int pixel : pixels) {
            const rgb_T c = pixel == TRANSPARENT ? rgb_T{0, 0, 0} : colours[pixel];
            rgba.insert(rgba.end(),
                        {c.red, c.green, c.blue, static_cast<byte>(pixel == TRANSPARENT ? 0 : 255)});
        }
        sheet.png = rgbaPng(sheet.width, sheet.height, rgba);
        return sheet;
    }
    const int slot = static_cast<int>(free_slot - used.begin());
    std::vector<byte> indices(pixels.size());
    std::transform(pixels.begin(), pixels.end(), indices.begin(),
                   [slot](int pixel) { return static_cast<byte>(pixel == TRANSPARENT ? slot : pixel); });
    std::vector<byte> alpha(static_cast<std::size_t>(slot) + 1, 0xFF);
    alpha[slot] = 0;
    sheet.png = indexedPng(sheet.width, sheet.height, indices, colours, alpha);
    return sheet;
}

std::vector<placed_T> decoded(const graphic_file_T& graphics, int first, int count) {
    std::vector<placed_T> images;
    for (int i = first; i < first + count; i++)
        images.push_back({decodeImage(graphics.images[i].data()), 0, 0});
    return images;
}

}  // namespace

tileset_sheet_T groundSheet(const graphic_file_T& graphics) {
    std::vector<placed_T> tiles = decoded(graphics, 0, GROUND_TILES);
    tileset_sheet_T sheet;
    sheet.tile_width = TILED_TILE_WIDTH;
    sheet.tile_height = GROUND_IMAGE_LINES;
    for (const placed_T& tile : tiles) {
        sheet.tile_width = std::max(sheet.tile_width, widthOf(tile.picture));
        sheet.tile_height = std::max(sheet.tile_height, heightOf(tile.picture));
    }
    sheet.columns = GROUND_TILES / GROUND_KINDS;
    // Tiled stands a tile on its cell's bottom corner; the engine hangs it from the top one.
    sheet.offset_y = sheet.tile_height - TILED_TILE_HEIGHT;
    return drawnSheet(tiles, sheet, graphics.palette);
}

tileset_sheet_T personSheet(const graphic_file_T& graphics) {
    std::vector<placed_T> persons = decoded(graphics, GROUND_TILES, PERSON_TILES);
    int widest = 0, tallest = 1;
    for (const placed_T& person : persons) {
        widest = std::max(widest, widthOf(person.picture));
        tallest = std::max(tallest, heightOf(person.picture));
    }
    tileset_sheet_T sheet;
    // Tiled stands a person object on the middle of its cell's bottom edge:
    // the cell is as wide on both sides of the anchor, and moved down so the
    // image's top lies PERSON_ABOVE over it.
    sheet.tile_width = 2 * std::max(PERSON_LEFT, widest - PERSON_LEFT);
    sheet.tile_height = tallest;
    sheet.columns = PERSONS_PER_ROW;
    sheet.offset_y = tallest - PERSON_ABOVE;
    for (placed_T& person : persons) person.left = sheet.tile_width / 2 - PERSON_LEFT;
    return drawnSheet(persons, sheet, graphics.palette);
}
