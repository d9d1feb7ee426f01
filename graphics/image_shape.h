#pragma once
// What the image batch (graphics/batch/) knows of an image: where each line
// starts and, per pair of screen columns, which lines the image writes at
// all and which lines it certainly covers. The loader measures every image
// once and keeps its shape beside it until both are freed; nothing about a
// shape changes or is allocated while a frame is drawn.
#include "base/types.h"
#include "platform/video.h"

#include <cstddef>

// Column pair arrays are padded to a multiple of this, so the first pass
// can load whole vectors of lanes.
constexpr int SHAPE_LANES = 32;
constexpr int SCREEN_PAIRS = MAX_X_LINE / 2;

// One line of an image as the second pass draws it. A line that is one
// literal run has `length` pixels from stream offset `pixels` going to
// column `column`; column -1: the line has several runs, to be decoded from
// its codes at stream offset `codes`.
struct line_run_T {
    int16 column;
    word length;
    word pixels;
    word codes;
};

// Per pair of screen columns, in lines from the image's first line (all
// below 448): [top, bottom) holds every pixel the image writes in either
// column (top 448 and bottom 0 when none), [solid_top, solid_bottom) is the
// part of the two columns' longest runs of written pixels one above the
// other that both share (empty when equal).
struct column_pairs_T {
    const int16* top;
    const int16* bottom;
    const int16* solid_top;
    const int16* solid_bottom;
};

struct image_shape_T {
    const byte* image;  // the block it was measured from
    word width;         // rightmost column a literal run writes, plus one (0xFFFF: wider)
    int16 columns;      // min(width, 640)
    word lines;         // entries of line_runs: the image's lines, at most 448
    word pair_count;    // entries of each pair array, a multiple of SHAPE_LANES
    bool one_run_lines; // every entry of line_runs is one run (column 0 or more)
    const line_run_T* line_runs;
    // For the image put at an even (pairs[0]) or odd (pairs[1]) x: pair j
    // holds image columns 2j - phase and 2j - phase + 1.
    column_pairs_T pairs[2];
};

// Measures an image (length prefix first), reading no further than its
// length says, and returns the bytes its shape takes.
std::size_t measureImageShape(const byte* bitmap_data);
// Lays the shape measured last out in `memory`, which holds that many bytes.
image_shape_T* keepImageShape(void* memory);
// Both, in a block from allocateBlock; nullptr when no block can be had.
// freeBlock frees it.
image_shape_T* newImageShape(const byte* bitmap_data);
