#pragma once
// One row of pixels of one colour, for the narrow rows of the view's bars
// and of the image batch's background.
#include "base/types.h"

#include <cstdint>
#include <cstring>

// A library memset per row costs more in its call than in its stores for
// rows of up to a whole line (a bar of 390 columns took 8% of a frame more
// through memset), so rows are filled with 16-byte stores (8-byte ones
// below 16), the last one overlapping the one before.
inline void fillRow(byte* row, byte color, unsigned width) {
    using chunk16_T = byte __attribute__((vector_size(16)));
    if (width >= 16) {
        const chunk16_T pattern = chunk16_T{} + color;
        for (unsigned i = 0; i + 16 <= width; i += 16) std::memcpy(row + i, &pattern, 16);
        std::memcpy(row + width - 16, &pattern, 16);
    } else if (width >= 8) {
        const std::uint64_t pattern = 0x0101010101010101ULL * color;
        std::memcpy(row, &pattern, 8);
        std::memcpy(row + width - 8, &pattern, 8);
    } else {
        for (unsigned i = 0; i < width; i++) row[i] = color;
    }
}
