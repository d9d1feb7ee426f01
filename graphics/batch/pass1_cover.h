#pragma once
// The image batch's first pass: which lines of each queued image may still
// show once the images queued after it are drawn.
#include "base/types.h"
#include "graphics/batch/queue.h"
#include "graphics/image_shape.h"

// Both passes are built twice, for the processor's baseline and for AVX2,
// and run the AVX2 build where the processor has it (set at start-up).
// Tests clear it to run the baseline build too. Off x86 it starts false;
// both builds are the same code there, so tests can still set it.
extern bool batch_uses_avx2;

#if defined(__x86_64__) || defined(__i386__)
#define ISO_AVX2_TARGET [[gnu::target("avx2")]]
#else
#define ISO_AVX2_TARGET
#endif

// An area that is written over after every image (see fillAfterImageBatch).
struct filled_area_T {
    int x, y, end_x, end_y;  // columns [x, end_x), lines [y, end_y)
};

// What the pass knows of column group g, screen columns 10g to 10g + 9:
// the images already passed on the way back certainly write lines
// [cover_top[g], cover_bottom[g]) in all ten (none when top >= bottom),
// and lines [0, filled_top[g]) are filled after the batch. Once
// findShownLines has returned, that holds for all the images; the groups
// right of the screen count as covered whole.
extern int16 cover_top[SCREEN_GROUPS + SHAPE_LANES];
extern int16 cover_bottom[SCREEN_GROUPS + SHAPE_LANES];
extern int16 filled_top[SCREEN_GROUPS + SHAPE_LANES];

// Goes from the last image to the first and sets each one's `first` and
// `end`. Outside [first, end) every pixel the image writes is written again
// by a later image or lies in one of the `areas` filled areas, which count
// as covered from the start.
void findShownLines(queued_image_T* images, int count, const filled_area_T* filled, int areas);
