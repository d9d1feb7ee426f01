#pragma once
// The file's six-bit palette as the eight-bit colours of a PNG, and back.
#include "tools/isotool/png/io.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// 256 colours, each component widened the way the window shows it.
std::vector<rgb_T> paletteColours(const std::vector<byte>& palette_bytes);
// The nearest six-bit value; exact for every value paletteColours makes.
byte sixBitsOf(byte eight_bits);
// "#3c40fc (15, 16, 63)": the colour as an editor shows it and as the file holds it.
std::string describeColour(const rgb_T& colour);

// A colour by its six-bit values, so that every eight-bit colour falls on
// exactly one key and a palette entry's widened colour on its own.
using colour_key_T = std::uint32_t;
colour_key_T colourKey(const rgb_T& colour);
// The palette entries that show each colour, lowest index first; a key with
// more than one entry is a colour a picture of colours cannot place.
using colour_entries_T = std::map<colour_key_T, std::vector<int>>;
colour_entries_T entriesByColour(const std::vector<byte>& palette_bytes);
