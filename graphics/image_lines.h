#pragma once
// The decoder under putImage and the image batch: draws whole lines of an
// image stream into virtual_buffer.
#include "platform/types.h"

constexpr byte END_OF_LINE = 0xFF;

// Draws at most `rows` lines of a stream, the first being the line whose
// codes start at `line_codes`, put on line y at column x (x < 640, y < 448,
// y + rows <= 448). Clip = false requires every literal run to end left of
// column 640; Clip = true cuts each line there. Stops early at the end mark.
template <bool Clip>
void drawImageLines(word x, word y, const byte* line_codes, unsigned rows);

extern template void drawImageLines<false>(word x, word y, const byte* line_codes, unsigned rows);
extern template void drawImageLines<true>(word x, word y, const byte* line_codes, unsigned rows);
