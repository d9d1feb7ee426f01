#pragma once
// PNG pictures in the three forms isotool speaks: indexed (palette indices
// with a colour table and per-entry transparency), grey with alpha (the
// exact-index fallback), and RGB (the rendered screen, the overview).
#include "base/types.h"

#include <string>
#include <vector>

struct rgb_T {
    byte red, green, blue;
    bool operator==(const rgb_T&) const = default;
};

enum png_form_T { PNG_INDEXED, PNG_GREY, PNG_COLOUR };

struct png_picture_T {
    int width = 0;
    int height = 0;
    png_form_T form = PNG_COLOUR;
    // PNG_INDEXED: one palette index per pixel. PNG_GREY: (grey, alpha) per
    // pixel, alpha 255 where the file has none. PNG_COLOUR: (r, g, b, a).
    std::vector<byte> samples;
    std::vector<rgb_T> palette;       // PNG_INDEXED: the file's colour table
    std::vector<byte> palette_alpha;  // one per palette entry, 255 where tRNS says nothing
};

// Reads any PNG; failData (naming the file) when it is not a readable PNG.
png_picture_T readPng(const std::string& path);

// The encoded files, for writeFileAtomically. `alpha` may be shorter than
// `palette` (entries past it are opaque) and is left out when empty.
std::vector<byte> indexedPng(int width, int height, const std::vector<byte>& indices,
                             const std::vector<rgb_T>& palette, const std::vector<byte>& alpha);
std::vector<byte> greyAlphaPng(int width, int height, const std::vector<byte>& grey_alpha);
std::vector<byte> rgbPng(int width, int height, const std::vector<byte>& rgb);
