#pragma once
// Import's reading of PNGs an editor wrote: the palette from palette.png,
// and each picture's pixels as palette indices.
//
// A picture's indices are taken as they stand when every colour-table entry
// it paints shows the palette's colour of that index (what export wrote,
// and what editors that keep indexed pictures write). Any other picture
// (RGB, RGBA, grey, or indexed with a colour table an editor reordered or
// shortened) is read by colour: each colour must be one palette entry's,
// and a colour several entries share is placed by the manifest's "keep"
// list or refused. An "index-grey" picture's grey levels are its indices,
// in whatever form the greys were saved.
#include "graphics/encoder.h"
#include "tools/isotool/manifest.h"
#include "tools/isotool/png/io.h"
#include "tools/isotool/png/palette_colours.h"

#include <vector>

// What a picture may be: at most the screen's width, and as tall as one
// image record can hold (what export writes, import reads back).
extern const png_limits_T IMAGE_LIMITS;
extern const png_limits_T PALETTE_LIMITS;

struct import_palette_T {
    std::vector<byte> bytes;     // 768 six-bit components, as the graphic data file holds them
    std::vector<rgb_T> colours;  // the same, widened to eight bits
    colour_entries_T entries;    // which entries show each colour
};

// palette.png: the 256 x 256 swatch export writes, read by its 16 x 16
// squares (whatever form an editor saved it in), or else an indexed PNG
// with 256 entries in its colour table.
import_palette_T paletteOfPng(const png_picture_T& png, const std::string& name);
import_palette_T importPalette(const std::vector<byte>& palette_bytes);

// Every pixel as a palette index or TRANSPARENT; failData naming the pixel.
picture_T pictureOfPng(const png_picture_T& png, const manifest_entry_T& entry,
                       const import_palette_T& palette, const std::string& name);

// The image record of one picture, encoded as the engine's encoder does.
std::vector<byte> importedRecord(const png_picture_T& png, const manifest_entry_T& entry,
                                 const import_palette_T& palette, const std::string& name);
