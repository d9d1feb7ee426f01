#pragma once
// The image batch's first pass: which lines of each queued image may still
// show once the images queued after it are drawn.
#include "base/types.h"
#include "graphics/batch/queue.h"
#include "graphics/image_shape.h"

// 16 columns at a time (AVX2) where the processor has it, else 8; set at
// start-up. Tests clear it to run the narrow path too. Off x86 it starts
// false; the wide path is plain vector code there, so tests can still set it.
extern bool cover_wide_lanes;

// The wide path's functions are built for AVX2 on x86, and as they are
// (two 16-byte halves per vector) on other processors.
#if defined(__x86_64__) || defined(__i386__)
#define ISO_WIDE_TARGET [[gnu::target("avx2")]]
#else
#define ISO_WIDE_TARGET
#endif

// An area that is written over after every image (see fillAfterImageBatch).
struct filled_area_T {
    int x, y, end_x, end_y;  // columns [x, end_x), lines [y, end_y)
};

// Goes from the last image to the first and sets each one's `first` and
// `end`. Outside [first, end) every pixel the image writes is written again
// by a later image or lies in one of the `areas` filled areas, which count
// as covered from the start.
void findShownLines(queued_image_T* images, int count, const filled_area_T* filled, int areas);
