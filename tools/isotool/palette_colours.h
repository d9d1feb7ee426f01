#pragma once
// The file's six-bit palette as the eight-bit colours of a PNG, and back.
#include "tools/isotool/png_io.h"

#include <vector>

// 256 colours, each component widened the way the window shows it.
std::vector<rgb_T> paletteColours(const std::vector<byte>& palette_bytes);
// The nearest six-bit value; exact for every value paletteColours makes.
byte sixBitsOf(byte eight_bits);
// "#3c40fc (15, 16, 63)": the colour as an editor shows it and as the file holds it.
std::string describeColour(const rgb_T& colour);
