#pragma once
// The palette source: art/palette.txt.
//
//   <index> <red> <green> <blue>                        one entry, six-bit values 0..63
//   ramp <first> <count> <r0> <g0> <b0> <r1> <g1> <b1>  `count` entries from the first
//                                                       colour to the second, evenly
//
// Example: "ramp 16 3 0 0 0 40 20 0" gives 16 = (0,0,0), 17 = (20,10,0), 18 = (40,20,0).
// Entries nobody names stay black; naming an entry twice is a fault.
#include "platform/video.h"

#include <array>
#include <string>

using palette_T = std::array<palette_data_T, MAX_PALETTE>;

palette_T readPalette(const std::string& path);
