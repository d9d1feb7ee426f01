#pragma once
// PNG pictures as isotool reads and writes them: indexed (palette indices
// with a colour table and per-entry transparency), grey with alpha, and
// colour with alpha.
#include "base/types.h"

#include <cstdint>
#include <string>
#include <vector>

struct rgb_T {
    byte red, green, blue;
    bool operator==(const rgb_T&) const = default;
};

enum png_form_T { Epng_indexed, Epng_grey, Epng_colour };

struct png_picture_T {
    int width = 0;
    int height = 0;
    png_form_T form = Epng_colour;
    // Epng_indexed: one palette index per pixel. Epng_grey: (grey, alpha) per
    // pixel, alpha 255 where the file has none. Epng_colour: (r, g, b, a).
    // Samples of 16 bits come as the nearest 8-bit value.
    std::vector<byte> samples;
    std::vector<rgb_T> palette;       // Epng_indexed: the file's colour table
    std::vector<byte> palette_alpha;  // one per palette entry, 255 where tRNS says nothing
};

// One pixel as it shows: its colour and alpha. For an indexed picture
// `index` is its colour-table index, and a pixel past the table has
// `in_table` false; other forms have index -1.
struct png_pixel_T {
    rgb_T colour{0, 0, 0};
    byte alpha = 0;
    int index = -1;
    bool in_table = true;
};
png_pixel_T pixelAt(const png_picture_T& picture, int x, int y);

// What a picture may be, checked on its header before anything is decoded.
struct png_limits_T {
    std::uint32_t widest;   // pixels
    std::uint32_t tallest;  // lines
    const char* why_wide;   // "no image may be wider than the screen"
    const char* why_tall;   // "one image record holds no more"
};

// Reads a PNG file; failData (naming the file) when it is no readable PNG,
// when its header claims a size beyond `limits`, or when the file is longer
// than a picture of that size can need.
png_picture_T readPng(const std::string& path, const png_limits_T& limits);
// The same for a PNG held in memory; `name` stands for the file in messages.
png_picture_T decodePng(const std::vector<byte>& bytes, const std::string& name, const png_limits_T& limits);

// A tEXt chunk: a Latin-1 keyword of 1 to 79 characters and its text.
struct png_text_T {
    std::string keyword;
    std::string text;
};

// The encoded files, for writeFileAtomically. `alpha` may be shorter than
// `palette` (entries past it are opaque) and is left out when empty; each
// of `text` becomes a tEXt chunk before the pixels.
std::vector<byte> indexedPng(int width, int height, const std::vector<byte>& indices,
                             const std::vector<rgb_T>& palette, const std::vector<byte>& alpha,
                             const std::vector<png_text_T>& text = {});
std::vector<byte> greyAlphaPng(int width, int height, const std::vector<byte>& grey_alpha);
std::vector<byte> rgbPng(int width, int height, const std::vector<byte>& rgb);
std::vector<byte> rgbaPng(int width, int height, const std::vector<byte>& rgba);
