#pragma once
// Rows of pixels of one colour, for the view's bars and the image batch's
// background.
#include "base/types.h"

// Fills `rows` rows of `width` pixels (width at most 640) with `color`,
// the first at `row`, each MAX_X_LINE bytes after the one before: rows of
// one block of the off-screen image.
//
// A library memset per row costs more in its call than in its stores for
// rows of up to a whole line (a bar of 390 columns took 8% of a frame more
// through memset), so rows are filled with vector stores, the last one
// overlapping the one before: 16-byte ones (8-byte ones below 16), and
// 32-byte ones for rows of 32 pixels or more where the processor has AVX2.
void fillRows(byte* row, unsigned width, int rows, byte color);

// Whether fillRows uses its AVX2 build: set at start-up where the processor
// has AVX2; tests clear it to run the baseline build too.
extern bool fill_rows_use_avx2;
