#pragma once
// What the image batch knows of an image: where each line's codes start
// and, per column, which lines the image writes at all and which lines it
// certainly covers. Worked out once per image and kept by its address.
#include "base/types.h"
#include "platform/video.h"

#include <vector>

constexpr int SHAPE_LANES = 16;  // column arrays are padded to a multiple of this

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

struct column_pairs_T {
    std::vector<int16> top, bottom, solid_top, solid_bottom;
};

constexpr int SCREEN_PAIRS = MAX_X_LINE / 2;

struct image_shape_T {
    std::vector<byte> block;  // the image as it was measured, to notice a new image at the same address
    std::vector<line_run_T> line_runs;  // the first 448 lines
    word width;                         // rightmost column a literal run writes, plus one
    int columns;                        // column entries in use (at most 640), padded beyond
    // Per column c, in lines from the image's first line (below 448):
    // [top, bottom) holds every pixel the image writes in c (top 448 and
    // bottom 0 when none), [solid_top, solid_bottom) is its longest run of
    // written pixels one above the other (empty when equal).
    std::vector<int16> top, bottom, solid_top, solid_bottom;
    // The same per pair of screen columns, for the image put at an even
    // (pairs[0]) or odd (pairs[1]) x: pair j holds image columns 2j - phase
    // and 2j - phase + 1. [top, bottom) spans both columns' lines, the solid
    // run is what both columns' solid runs share.
    column_pairs_T pairs[2];
};

// The shape of the image at `bitmap_data` (length prefix first). Checks the
// image against the kept copy the first time it is asked for within a batch
// numbered `batch`, and measures it anew when it differs. Shapes stay put
// until forgetImageShapes; nullptr when the table is full.
const image_shape_T* imageShape(const byte* bitmap_data, unsigned batch);
void forgetImageShapes();
