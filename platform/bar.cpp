// bar lives alone in its file: the view's tests replace it at link time.
#include "platform/video.h"

#include <cstdint>
#include <cstring>

namespace {

// The view's side bars are 30 pixels wide and 448 rows high: a library
// memset per row costs more in its call than in its stores, so narrow rows
// are filled with 16-byte stores (8-byte ones below 16), the last one
// overlapping the one before.
void fillRow(byte* row, byte color, word width) {
    using chunk16_T = byte __attribute__((vector_size(16)));
    if (width >= 256) {
        std::memset(row, color, width);
    } else if (width >= 16) {
        const chunk16_T pattern = chunk16_T{} + color;
        for (word i = 0; i + 16 <= width; i = static_cast<word>(i + 16)) std::memcpy(row + i, &pattern, 16);
        std::memcpy(row + width - 16, &pattern, 16);
    } else if (width >= 8) {
        const std::uint64_t pattern = 0x0101010101010101ULL * color;
        std::memcpy(row, &pattern, 8);
        std::memcpy(row + width - 8, &pattern, 8);
    } else {
        for (word i = 0; i < width; i++) row[i] = color;
    }
}

}  // namespace

void bar(word x, word y, word x_len, word y_len, byte color) {
    if (y >= VIRTUAL_LINES || x >= MAX_X_LINE) return;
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
