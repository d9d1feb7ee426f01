// Tiled's own renderer, tmxrasterizer, draws the exported map with every
// ground tile where the engine draws it: the cell's tile image, with the
// edge bits its neighbours' heights give, hung from the top corner of the
// cell's diamond, map +x to the upper right and +y to the lower right.
#include "tests/isotool/tiled/tiled_support.h"
#include "tests/support/fixture_files.h"

#include "graphics/encoder.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/png/palette_colours.h"
#include "world/map.h"

#include <gtest/gtest.h>

namespace {

// The tile image the view draws for (x, y): readMap's tile number.
int tileImage(std::vector<byte>& map, int x, int y) {
    const byte height = cellOf(map, x, y, Emap_height);
    int image = cellOf(map, x, y, Emap_tile) * 4;
    if (y > 0 && cellOf(map, x, y - 1, Emap_height) != height) image += 1;
    if (x < 99 && cellOf(map, x + 1, y, Emap_height) != height) image += 2;
    return image;
}

TEST(TiledRaster, GroundTilesLieWhereTheEngineDrawsThem) {
    TDataFolder folder;
    std::vector<byte> map = shippedMapBytes();
    exportWorld(map);
    ASSERT_EQ(runTiledProgram("tmxrasterizer", {"--hide-layer", "heights", "--hide-layer", "persons",
                                                "tiled/map.tmx", "ground.png"}),
              0);
    const png_picture_T picture = pngFile("ground.png");
    ASSERT_EQ(picture.width, 100 * 60);
    const graphic_file_T graphics = readSoundGraphicData("world/_TAMO.DAT");
    const std::vector<rgb_T> colours = paletteColours(graphics.palette);
    std::vector<picture_T> tiles;
    for (int i = 0; i < 24; i++) tiles.push_back(decodeImage(graphics.images[i].data()));
    // Points well inside a top face, which nothing drawn later covers.
    const int points[][2] = {{30, 14}, {12, 14}, {48, 14}, {30, 5}, {30, 23}};
    int wrong = 0;
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) {
            const int column = y, row = 99 - x;
            const int left = 3000 + (column - row) * 30 - 30, top = (column + row) * 14;
            const picture_T& tile = tiles[tileImage(map, x, y)];
            for (const auto& [c, l] : points) {
                const png_pixel_T shown = pixelAt(picture, left + c, top + l);
                const bool same =
                    shown.alpha == 255 && tile[l][c] != TRANSPARENT && shown.colour == colours[tile[l][c]];
                if (!same && wrong++ < 5)
                    ADD_FAILURE() << "cell (" << x << ", " << y << ") at (" << c << ", " << l << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
