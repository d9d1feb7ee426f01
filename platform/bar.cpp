// bar lives alone in its file: the view's tests replace it at link time.
#include "platform/fill_row.h"
#include "platform/frame_writes.h"
#include "platform/video.h"

#include <algorithm>

void bar(word x, word y, word x_len, word y_len, byte color) {
    if (y >= VIRTUAL_LINES || x >= MAX_X_LINE) return;
    if (deferred_frame_writes.before_bar != nullptr) deferred_frame_writes.before_bar();
    // Clipped at column 640 so a row never runs into the next line.
    const word width = x_len > MAX_X_LINE - x ? static_cast<word>(MAX_X_LINE - x) : x_len;
    int line = y;
    const int end = y_len > VIRTUAL_LINES - y ? VIRTUAL_LINES : y + y_len;
    while (line < end) {
        const int block_end = std::min(end, (line | (BUFFER_LINE - 1)) + 1);
        fillRows(pixelAddress(x, line), width, block_end - line, color);
        line = block_end;
    }
}
