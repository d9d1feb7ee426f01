#pragma once
// Writes pictures in the run-length image format. Tools and tests build
// their images with it.
#include "platform/types.h"

#include <vector>

constexpr int TRANSPARENT = -1;

// rows[l][c] is a palette index 0..255 or TRANSPARENT. Rows may differ in length.
using picture_T = std::vector<std::vector<int>>;

// The image block: 2-byte length N (little-endian), then the N-byte stream.
std::vector<byte> encodeImage(const picture_T& picture);
// The reverse, for round trips and tools: `width` columns wide (trailing
// pixels of a line that the stream never writes are TRANSPARENT).
picture_T decodeImage(const byte* image_block);
