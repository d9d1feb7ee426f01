// bar lives alone in its file: the view's tests replace it at link time.
#include "platform/fill_row.h"
#include "platform/frame_writes.h"
#include "platform/video.h"

void bar(word x, word y, word x_len, word y_len, byte color) {
    if (y >= VIRTUAL_LINES || x >= MAX_X_LINE) return;
    if (deferred_frame_writes.before_bar != nullptr) deferred_frame_writes.before_bar();
    // Clipped at column 640 so a row never runs into the next line.
    const word width = x_len > MAX_X_LINE - x ? static_cast<word>(MAX_X_LINE - x) : x_len;
    int block = y >> 6;
    int line = y & (BUFFER_LINE - 1);
    for (; y_len > 0; y_len--) {
        fillRow(virtual_buffer[block] + line * MAX_X_LINE + x, color, width);
        if (++line == BUFFER_LINE) {
            line = 0;
            if (++block == MAX_BUFFER) return;
        }
    }
}
