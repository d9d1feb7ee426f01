// putImage lives alone in its file: the view's call tests replace it at
// link time. The decoder itself is in image_decoder.cpp.
#include "graphics/image.h"

#include "graphics/batch/queue.h"
#include "graphics/image_decoder.h"
#include "graphics/image_format.h"
#include "graphics/image_shape.h"
#include "platform/video.h"

namespace {

// Out of line, so that queueing, the common case, saves no registers.
[[gnu::noinline]] void putImageSlowly(word x, word y, const byte* bitmap_data, const image_shape_T* shape) {
    if (queueImage(x, y, bitmap_data, shape)) return;
    const byte* stream = bitmap_data + IMAGE_LENGTH_BYTES;
    const unsigned rows = VIRTUAL_LINES - y;
    const unsigned width = shape != nullptr ? shape->width : IMAGE_WIDTH_UNKNOWN;
    if (x + width <= MAX_X_LINE) {
        drawImageLines<false>(x, y, stream, rows);
    } else {
        drawImageLines<true>(x, y, stream, rows);
    }
}

}  // namespace

// While a frame's batch is open the call is only queued; the batch draws
// it when it is resolved.
void putImage(word x, word y, const byte* bitmap_data, const image_shape_T* shape) {
    if (y >= VIRTUAL_LINES || x >= MAX_X_LINE) return;
    if (!tryQueueImage(x, y, bitmap_data, shape)) putImageSlowly(x, y, bitmap_data, shape);
}
