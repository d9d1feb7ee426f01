#include "graphics/batch/pass2_draw.h"

#include "graphics/image_decoder.h"
#include "graphics/image_format.h"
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
// them; any other line is decoded from its codes. Two lines a turn, and
// for images whose every line is one run without asking which.
template <bool Wide, bool OneRun>
[[gnu::always_inline]] inline void drawShownRuns(const queued_image_T& image) {
    const byte* stream = image.shape->image + IMAGE_LENGTH_BYTES;
    const line_run_T* run = image.shape->line_runs + (image.first - image.y);
    auto draw_line = [&](const line_run_T* r, byte* at, int line) {
        if (OneRun || r->column >= 0) copyShownRun<Wide>(at + r->column, stream + r->pixels, r->length);
        else drawImageLines<false>(image.x, static_cast<word>(line), stream + r->codes, 1);
    };
    int line = image.first;
    while (line < image.end) {
        const int block_end = std::min<int>(image.end, (line | (BUFFER_LINE - 1)) + 1);
        byte* at = pixelAddress(image.x, static_cast<word>(line));
        for (; line + 2 <= block_end; line += 2, run += 2, at += 2 * MAX_X_LINE) {
            draw_line(run, at, line);
            draw_line(run + 1, at + MAX_X_LINE, line + 1);
        }
        if (line < block_end) {
            draw_line(run, at, line);
            ++line;
            ++run;
        }
    }
}

template <bool Wide>
[[gnu::always_inline]] inline void drawShownLinesOf(const queued_image_T& image) {
    if (image.first >= image.end) return;
    const image_shape_T& shape = *image.shape;
    if (unsigned{image.x} + shape.width <= MAX_X_LINE) {
        if (shape.one_run_lines) drawShownRuns<Wide, true>(image);
        else drawShownRuns<Wide, false>(image);
        return;
    }
    const byte* codes = shape.image + IMAGE_LENGTH_BYTES +
                        shape.line_runs[static_cast<std::size_t>(image.first - image.y)].codes;
    drawImageLines<true>(image.x, static_cast<word>(image.first), codes,
                         static_cast<unsigned>(image.end - image.first));
}

void drawAllShownLines(const queued_image_T* images, int count) {
    for (int i = 0; i < count; ++i) drawShownLinesOf<false>(images[i]);
}

ISO_AVX2_TARGET void drawAllShownLinesAvx2(const queued_image_T* images, int count) {
    for (int i = 0; i < count; ++i) drawShownLinesOf<true>(images[i]);
}

}  // namespace

void drawShownLines(const queued_image_T* images, int count) {
    if (batch_uses_avx2) drawAllShownLinesAvx2(images, count);
    else drawAllShownLines(images, count);
}
