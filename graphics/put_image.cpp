#include "graphics/image.h"

#include "graphics/image_batch.h"
#include "graphics/image_lines.h"
#include "platform/video.h"

// The decoder itself is in image_lines.cpp. While a frame's batch is open
// the call is only queued; the batch draws it when it is resolved.
void putImage(word x, word y, const byte* bitmap_data, word image_width) {
    if (y >= VIRTUAL_LINES || x >= MAX_X_LINE) return;
    if (queueImage(x, y, bitmap_data)) return;
    const byte* stream = bitmap_data + 2;
    const unsigned rows = VIRTUAL_LINES - y;
    if (unsigned{x} + image_width <= MAX_X_LINE) {
        drawImageLines<false>(x, y, stream, rows);
    } else {
        drawImageLines<true>(x, y, stream, rows);
    }
}
