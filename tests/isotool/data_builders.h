#pragma once
// Graphic data files and maps made in the test, each with the feature a
// test needs in plain sight.
#include "base/types.h"
#include "graphics/encoder.h"

#include <vector>

// A palette of 256 distinct colours, 0..63 per component.
std::vector<byte> testPalette();
// Palette then the 48 pictures, encoded by the engine's encoder.
std::vector<byte> graphicData(const std::vector<picture_T>& pictures,
                              const std::vector<byte>& palette = testPalette());
// 48 pictures that exercise the format: transparency around and inside,
// runs over 254, empty lines first, inside and last, pixels 0 and 255, an
// image without pixels, one 640 wide, and one painting all 256 indices
// beside transparent pixels (record 47).
std::vector<picture_T> variedPictures();
// The raw file of one record: N, then the stream bytes as given.
std::vector<byte> withRecord(const std::vector<byte>& palette, int record, const std::vector<byte>& stream);
