#pragma once
// The graphic data file _TAMO.DAT and the tables it fills.
//
// The file, read front to back, never seeked:
//
//   offset 0    768 bytes   palette: 256 x (red, green, blue), 6-bit values
//   offset 768  24 records  tile images 0..23
//   then        24 records  person images 0..23
//   then        anything; never read
//
// A record is N (2 bytes, low byte first) and N bytes of image stream
// (graphics/image_format.h): the image block exactly as putImage reads it.
// No header, no count, no padding: a record's place is known only by
// reading all before it. Example of one record, the image that draws a
// single pixel of colour 9 at its origin:
//
//   05 00  00 01 09 FF FF      N = 5; skip 0, literal 1 (pixel 9), end of
//                              line, end mark
#include "base/types.h"
#include "platform/video.h"

#include <cstddef>

struct image_shape_T;

constexpr int MAX_TILE = 24;
constexpr int MAX_CHARA = 24;
constexpr std::size_t PALETTE_BYTES = MAX_PALETTE * 3;  // 768, where the records begin
constexpr int GRAPHIC_RECORDS = MAX_TILE + MAX_CHARA;   // 48 image records
// The most of a file the loader can read: the palette and 48 records of the
// longest length a record's 2 bytes can give. Anything after is never read.
constexpr std::size_t MAX_GRAPHIC_DATA_READ = PALETTE_BYTES + GRAPHIC_RECORDS * (2 + 65535);

extern const char* GRAPHIC_DATA_FILE;  // "_TAMO.DAT"
extern palette_data_T palette_data[MAX_PALETTE];
extern byte* tile_data[MAX_TILE];
extern byte* object_data[MAX_CHARA];
// What the loader measured of each image (image_shape.h), kept and freed
// with it; nullptr beside an empty entry.
extern image_shape_T* tile_shape[MAX_TILE];
extern image_shape_T* object_shape[MAX_CHARA];

// Reads the whole file; on any failure the program ends (never returns).
void loadGraphicData();
// Sets every table entry to empty (the drivers' first start-up step).
void clearGraphicData();
// Frees every loaded image with its shape and empties the tables (tests,
// between runs).
void releaseGraphicData();
