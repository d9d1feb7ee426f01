#pragma once
// The decoder under putImage and the image batch: draws whole lines of an
// image stream into virtual_buffer.
#include "platform/types.h"

#include <cstddef>
#include <cstring>

constexpr byte END_OF_LINE = 0xFF;

template <std::size_t N>
inline void moveChunk(byte* to, const byte* from) {
    byte chunk[N];
    std::memcpy(chunk, from, N);
    std::memcpy(to, chunk, N);
}

// Copies n bytes (at most 254) with fixed-size moves that may overlap each
// other inside the run. A memcpy of a size unknown at compile time becomes
// `rep movs` here, whose start-up costs more than a whole run of a tile.
inline void copyRun(byte* to, const byte* from, unsigned n) {
    if (n > 32) {
        moveChunk<16>(to, from);
        moveChunk<16>(to + 16, from + 16);
        if (n > 64) {
            for (unsigned done = 32; done + 32 < n; done += 16) moveChunk<16>(to + done, from + done);
        }
        moveChunk<16>(to + n - 32, from + n - 32);
        moveChunk<16>(to + n - 16, from + n - 16);
    } else if (n >= 16) {
        moveChunk<16>(to, from);
        moveChunk<16>(to + n - 16, from + n - 16);
    } else if (n >= 8) {
        moveChunk<8>(to, from);
        moveChunk<8>(to + n - 8, from + n - 8);
    } else if (n >= 4) {
        moveChunk<4>(to, from);
        moveChunk<4>(to + n - 4, from + n - 4);
    } else {
        for (unsigned i = 0; i < n; ++i) to[i] = from[i];
    }
}

// Draws at most `rows` lines of a stream, the first being the line whose
// codes start at `line_codes`, put on line y at column x (x < 640, y < 448,
// y + rows <= 448). Clip = false requires every literal run to end left of
// column 640; Clip = true cuts each line there. Stops early at the end mark.
template <bool Clip>
void drawImageLines(word x, word y, const byte* line_codes, unsigned rows);

extern template void drawImageLines<false>(word x, word y, const byte* line_codes, unsigned rows);
extern template void drawImageLines<true>(word x, word y, const byte* line_codes, unsigned rows);
