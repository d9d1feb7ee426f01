#pragma once
// The decoder under putImage and the image batch: draws whole lines of an
// image stream (graphics/image_format.h) into virtual_buffer. It is the
// format's hot reader, tuned by hand; its tests hold it to the stream walk
// that every other reader uses.
#include "base/types.h"
#include "graphics/image_format.h"

#include <cstddef>
#include <cstring>

// Copies n bytes (at most 254) with fixed-size moves that may overlap each
// other inside the run. A memcpy of a size unknown at compile time becomes
// `rep movs` here, whose start-up costs more than a whole run of a tile.
// Up to 64 bytes, every piece is loaded before the first is stored: the
// compiler cannot tell that `to` and `from` never overlap, and would keep
// each load behind the store before it.
inline void copyRun(byte* to, const byte* from, unsigned n) {
    using chunk16_T = byte __attribute__((vector_size(16)));
    using chunk8_T = unsigned long long;
    using chunk4_T = unsigned;
    auto load = [](const byte* at, auto chunk) {
        decltype(chunk) c;
        std::memcpy(&c, at, sizeof c);
        return c;
    };
    auto store = [](byte* at, auto c) { std::memcpy(at, &c, sizeof c); };
    if (n > 32) {
        if (n > 64) {
            for (unsigned done = 0; done + 32 < n; done += 16)
                store(to + done, load(from + done, chunk16_T{}));
            const chunk16_T c = load(from + n - 32, chunk16_T{}), d = load(from + n - 16, chunk16_T{});
            store(to + n - 32, c);
            store(to + n - 16, d);
            return;
        }
        const chunk16_T a = load(from, chunk16_T{}), b = load(from + 16, chunk16_T{});
        const chunk16_T c = load(from + n - 32, chunk16_T{}), d = load(from + n - 16, chunk16_T{});
        store(to, a);
        store(to + 16, b);
        store(to + n - 32, c);
        store(to + n - 16, d);
    } else if (n >= 16) {
        const chunk16_T a = load(from, chunk16_T{}), b = load(from + n - 16, chunk16_T{});
        store(to, a);
        store(to + n - 16, b);
    } else if (n >= 8) {
        const chunk8_T a = load(from, chunk8_T{}), b = load(from + n - 8, chunk8_T{});
        store(to, a);
        store(to + n - 8, b);
    } else if (n >= 4) {
        const chunk4_T a = load(from, chunk4_T{}), b = load(from + n - 4, chunk4_T{});
        store(to, a);
        store(to + n - 4, b);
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
