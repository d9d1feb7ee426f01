#pragma once
// Writes pictures in the run-length image format. Tools and tests build
// their images with it.
#include "base/types.h"

#include <vector>

constexpr int TRANSPARENT = -1;

// rows[l][c] is a palette index 0..255 or TRANSPARENT. Rows may differ in length.
using picture_T = std::vector<std::vector<int>>;

// The image block: 2-byte length N (little-endian), then the N-byte stream.
std::vector<byte> encodeImage(const picture_T& picture);
// The reverse, for round trips and tools: every row as wide as the widest
// line (pixels a line's stream never writes are TRANSPARENT). It reads no
// further than the block's length.
picture_T decodeImage(const byte* image_block);
