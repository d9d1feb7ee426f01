// palette.png back into the graphic data file's 256 six-bit colours.
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/png/import.h"
#include "tools/isotool/tool.h"

namespace {

constexpr int ENTRIES = 256;
constexpr int SQUARE = 16;  // pixels per side of one entry's square
// 16 squares of 16 pixels make a side of 256 pixels.
constexpr int SWATCH_SIDE = SQUARE * 16;

// Entries run left to right, then down. Entry 37 is in column 5 of row 2, so its square is x
// 80..95, y 32..47.
std::string squareName(const std::string& name, int entry) {
    const int left = entry % 16 * SQUARE, top = entry / 16 * SQUARE;
    return name + " square of palette entry " + std::to_string(entry) + " (x " + std::to_string(left) + ".." +
           std::to_string(left + SQUARE - 1) + ", y " + std::to_string(top) + ".." +
           std::to_string(top + SQUARE - 1) + ")";
}

// Each square must be one opaque colour throughout.
std::vector<rgb_T> swatchColours(const png_picture_T& png, const std::string& name) {
    std::vector<rgb_T> colours;
    for (int entry = 0; entry < ENTRIES; entry++) {
        const int left = entry % 16 * SQUARE, top = entry / 16 * SQUARE;
        // The top left pixel is the reference for its square. The loop visits it again, so it
        // passes the table and opacity tests itself before its colour is kept.
        const png_pixel_T first = pixelAt(png, left, top);
        for (int y = top; y < top + SQUARE; y++) {
            for (int x = left; x < left + SQUARE; x++) {
                const png_pixel_T pixel = pixelAt(png, x, y);
                // Colours are compared and not indices, so a square painted with two table slots
                // of the same colour passes.
                if (!pixel.in_table || pixel.alpha != 0xFF ||
                    colourKey(pixel.colour) != colourKey(first.colour)) {
                    failData(squareName(name, entry) +
                             " is not one opaque colour throughout; each square of the swatch is one palette "
                             "entry, painted whole");
                }
            }
        }
        colours.push_back(first.colour);
    }
    return colours;
}

}  // namespace

// Larger than the swatch, because an indexed PNG that is read by its colour table may have any
// size within these limits.
const png_limits_T PALETTE_LIMITS = {4096, 4096, "no palette picture needs more",
                                     "no palette picture needs more"};

// Colours and lookup table both come from the same six-bit bytes, so the three members agree.
import_palette_T importPalette(const std::vector<byte>& palette_bytes) {
    return {palette_bytes, paletteColours(palette_bytes), entriesByColour(palette_bytes)};
}

import_palette_T paletteOfPng(const png_picture_T& png, const std::string& name) {
    std::vector<rgb_T> colours;
    // Size is tested first: an indexed PNG of 256 x 256 pixels is read by its squares even if its
    // table has 256 entries, so the order of that table does not matter.
    if (png.width == SWATCH_SIDE && png.height == SWATCH_SIDE) {
        colours = swatchColours(png, name);
    } else if (png.form == Epng_indexed && png.palette.size() == ENTRIES) {
        colours = png.palette;
    } else {
        failData(name +
                 " must be the 256 x 256 swatch that isotool export writes (16 x 16 squares, one per " +
                 "palette entry, index 0 top left) or an indexed PNG with 256 entries in its colour table; "
                 "it is " +
                 std::to_string(png.width) + " x " + std::to_string(png.height) +
                 (png.form == Epng_indexed ? " with " + std::to_string(png.palette.size()) + " table entries"
                                           : std::string(" without a colour table")));
    }
    // Entry i ends up at bytes 3i to 3i + 2. The PNG's eight-bit colours are reduced to six bits
    // here and widened again by importPalette, so pictures are compared with the colours the data
    // file can hold.
    std::vector<byte> bytes;
    for (const rgb_T& c : colours)
        bytes.insert(bytes.end(), {sixBitsOf(c.red), sixBitsOf(c.green), sixBitsOf(c.blue)});
    return importPalette(bytes);
}
