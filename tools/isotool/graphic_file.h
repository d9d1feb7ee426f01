#pragma once
// The graphic data file taken apart into its palette and its 48 image
// records, with every fault the engine's loader would stop at, and the
// ones it would not notice, in words.
#include "base/types.h"
#include "tools/isotool/findings.h"

#include <vector>

constexpr int PALETTE_BYTES = 768;
constexpr int RECORDS = 48;  // 24 tile images, then 24 person images
constexpr int TILE_RECORDS = 24;
constexpr int SCREEN_COLUMNS = 640;

struct graphic_file_T {
    std::vector<byte> palette;              // 768 bytes as stored: red, green, blue per entry
    std::vector<std::vector<byte>> images;  // every record read whole: N (2 bytes), the stream
    std::vector<word> widths;               // widest line of each image
    std::size_t trailing_bytes = 0;
};

// Fills `file` as far as the bytes allow. The file is sound for the
// engine when no error is found.
findings_T examineGraphicData(const std::vector<byte>& bytes, graphic_file_T& file);
// The other way: palette and blocks laid end to end.
std::vector<byte> graphicDataBytes(const graphic_file_T& file);
