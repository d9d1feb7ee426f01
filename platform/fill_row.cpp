/*
 * Fills rows of pixels with one store size per call, picked from the width. fillRows chooses
 * between two builds of one template by fill_rows_use_avx2, and both step from row to row by
 * MAX_X_LINE.
 */
#include "platform/fill_row.h"

#include "platform/processor.h"
#include "platform/video.h"

#include <cstdint>
#include <cstring>

namespace {

#pragma GCC diagnostic ignored "-Wpsabi"

using chunk16_T = byte __attribute__((vector_size(16)));
using chunk32_T = byte __attribute__((vector_size(32)));

template <class Chunk>
[[gnu::always_inline]] inline void fillRowBy(byte* row, Chunk pattern, unsigned width) {
    for (unsigned i = 0; i + sizeof pattern <= width; i += sizeof pattern)
        std::memcpy(row + i, &pattern, sizeof pattern);
    // Ends flush with the row: at width 40 with 16-byte chunks the loop writes bytes 0 to 31 and
    // this one 24 to 39. A width below the chunk size would make it start before the row.
    std::memcpy(row + width - sizeof pattern, &pattern, sizeof pattern);
}

[[gnu::always_inline]] inline void fillNarrowRow(byte* row, byte color, unsigned width) {
    if (width >= 8) {
        // The product repeats color in all eight bytes: 0x2A gives 0x2A2A2A2A2A2A2A2A.
        const std::uint64_t pattern = 0x0101010101010101ULL * color;
        std::memcpy(row, &pattern, 8);
        std::memcpy(row + width - 8, &pattern, 8);
    } else {
        for (unsigned i = 0; i < width; i++) row[i] = color;
    }
}

// The same code twice: as the processor's baseline has it, and built for
// AVX2, where rows of 32 pixels or more take 32-byte stores.
template <bool Wide>
[[gnu::always_inline]] inline void fillRowsOf(byte* row, unsigned width, int rows, byte color) {
    if (Wide && width >= sizeof(chunk32_T)) {
        const chunk32_T pattern = chunk32_T{} + color;
        for (; rows > 0; --rows, row += MAX_X_LINE) fillRowBy(row, pattern, width);
    } else if (width >= sizeof(chunk16_T)) {
        const chunk16_T pattern = chunk16_T{} + color;
        for (; rows > 0; --rows, row += MAX_X_LINE) fillRowBy(row, pattern, width);
    } else {
        for (; rows > 0; --rows, row += MAX_X_LINE) fillNarrowRow(row, color, width);
    }
}

void fillRowsBaseline(byte* row, unsigned width, int rows, byte color) {
    fillRowsOf<false>(row, width, rows, color);
}

#if defined(__x86_64__) || defined(__i386__)
// The template is inlined here so that its body is built for AVX2 too; a processor without it must
// not get here.
[[gnu::target("avx2")]] void fillRowsAvx2(byte* row, unsigned width, int rows, byte color) {
    fillRowsOf<true>(row, width, rows, color);
}
#else
void fillRowsAvx2(byte* row, unsigned width, int rows, byte color) {
    fillRowsBaseline(row, width, rows, color);
}
#endif

}  // namespace

// Set during dynamic initialization; a fill that runs earlier sees false and takes the baseline
// build.
bool fill_rows_use_avx2 = processorHasAvx2();

void fillRows(byte* row, unsigned width, int rows, byte color) {
    if (fill_rows_use_avx2) fillRowsAvx2(row, width, rows, color);
    else fillRowsBaseline(row, width, rows, color);
}
