#pragma once
// What the image batch (graphics/batch/) knows of an image: where each line
// starts and, per group of ten screen columns, which lines the image writes
// at all and which lines it certainly covers. The loader measures every
// image once and keeps its shape beside it until both are freed; nothing
// about a shape changes or is allocated while a frame is drawn.
#include "base/types.h"
#include "platform/video.h"

#include <cstddef>

// The first pass goes over screen columns in groups of ten (a tile's 60
// columns are six groups, and one vector of 8 lanes holds any image up to
// 80 columns wide); the arrays of column groups are padded to a multiple
// of SHAPE_LANES, so it can load whole vectors.
constexpr int GROUP_COLUMNS = 10;
constexpr int SCREEN_GROUPS = MAX_X_LINE / GROUP_COLUMNS;  // 64
constexpr int SHAPE_LANES = 8;
static_assert(MAX_X_LINE % GROUP_COLUMNS == 0, "the last group ends at the line's end");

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

// Per group of ten screen columns, in lines from the image's first line
// (all below 448): [top, bottom) holds every pixel the image writes in any
// of the ten (top 448 and bottom 0 when none), [solid_top, solid_bottom)
// is the part of the ten columns' longest runs of written pixels one above
// the other that all of them share (both 0 when none). For the image put
// at an x with x % 10 = phase, groupLanes(shape, phase) holds these four
// arrays of group_count entries one after the other (Egroup_top ...), and
// entry j is about image columns 10j - phase to 10j - phase + 9.
enum group_array_T { Egroup_top, Egroup_bottom, Egroup_solid_top, Egroup_solid_bottom, Egroup_arrays };

struct image_shape_T {
    const byte* image;   // the block it was measured from
    word width;          // rightmost column a literal run writes, plus one (0xFFFF: wider)
    int16 columns;       // min(width, 640)
    word lines;          // entries of line_runs: the image's lines, at most 448
    word group_count;    // entries of each group array, a multiple of SHAPE_LANES
    bool one_run_lines;  // every entry of line_runs is one run (column 0 or more)
    const line_run_T* line_runs;
    const int16* group_lanes;  // GROUP_COLUMNS phases of Egroup_arrays arrays
};

inline const int16* groupLanes(const image_shape_T& shape, int phase) {
    return shape.group_lanes + static_cast<std::size_t>(Egroup_arrays * phase) * shape.group_count;
}

// Measures an image (length prefix first), reading no further than its
// length says, and returns the bytes its shape takes.
std::size_t measureImageShape(const byte* bitmap_data);
// Lays the shape measured last out in `memory`, which holds that many bytes.
image_shape_T* keepImageShape(void* memory);
// Both, in a block from allocateBlock; nullptr when no block can be had.
// freeBlock frees it.
image_shape_T* newImageShape(const byte* bitmap_data);
