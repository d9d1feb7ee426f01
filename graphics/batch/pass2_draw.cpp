#include "graphics/batch/pass2_draw.h"

#include "graphics/image_format.h"
#include "graphics/image_lines.h"
#include "platform/video.h"

#include <algorithm>
#include <cstring>

namespace {

#pragma GCC diagnostic ignored "-Wpsabi"

// Where the processor has 32-byte moves a run of 33 to 64 pixels, most
// lines of a tile, takes two of them instead of four 16-byte moves.
template <bool Wide>
[[gnu::always_inline]] inline void copyShownRun(byte* to, const byte* from, unsigned n) {
    if (!Wide || n <= 32 || n > 64) {
        copyRun(to, from, n);
        return;
    }
    using chunk_T = byte __attribute__((vector_size(32)));
    chunk_T a;
    chunk_T b;
    std::memcpy(&a, from, sizeof a);
    std::memcpy(&b, from + n - 32, sizeof b);
    std::memcpy(to, &a, sizeof a);
    std::memcpy(to + n - 32, &b, sizeof b);
}

// Lines that are one run are copied straight from the shape's note of
// them; any other line is decoded from its codes.
template <bool Wide>
[[gnu::always_inline]] inline void drawShownRuns(const queued_image_T& image) {
    const image_shape_T& shape = *image.shape;
    const byte* stream = image.bitmap_data + IMAGE_LENGTH_BYTES;
    const line_run_T* run = shape.line_runs + (image.first - image.y);
    int line = image.first;
    while (line < image.end) {
        const int block_end = std::min<int>(image.end, (line | (BUFFER_LINE - 1)) + 1);
        byte* at = pixelAddress(image.x, static_cast<word>(line));
        const line_run_T* const block_first = run;
        const line_run_T* const block_last = run + (block_end - line);
        for (; run != block_last; ++run, at += MAX_X_LINE) {
            if (run->column >= 0) {
                copyShownRun<Wide>(at + run->column, stream + run->pixels, run->length);
            } else {
                const auto y = static_cast<word>(line + (run - block_first));
                drawImageLines<false>(image.x, y, stream + run->codes, 1);
            }
        }
        line = block_end;
    }
}

template <bool Wide>
[[gnu::always_inline]] inline void drawShownLinesOf(const queued_image_T& image) {
    if (image.first >= image.end) return;
    const image_shape_T& shape = *image.shape;
    if (unsigned{image.x} + shape.width <= MAX_X_LINE) {
        drawShownRuns<Wide>(image);
        return;
    }
    const byte* codes = image.bitmap_data + IMAGE_LENGTH_BYTES +
                        shape.line_runs[static_cast<std::size_t>(image.first - image.y)].codes;
    drawImageLines<true>(image.x, static_cast<word>(image.first), codes,
                         static_cast<unsigned>(image.end - image.first));
}

void drawAllShownLines(const queued_image_T* images, int count) {
    for (int i = 0; i < count; ++i) drawShownLinesOf<false>(images[i]);
}

ISO_WIDE_TARGET void drawAllShownLinesWide(const queued_image_T* images, int count) {
    for (int i = 0; i < count; ++i) drawShownLinesOf<true>(images[i]);
}

}  // namespace

void drawShownLines(const queued_image_T* images, int count) {
    if (cover_wide_lanes) drawAllShownLinesWide(images, count);
    else drawAllShownLines(images, count);
}
