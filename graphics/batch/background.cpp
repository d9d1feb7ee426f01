#include "graphics/batch/background.h"

#include "graphics/batch/pass1_cover.h"
#include "platform/fill_row.h"
#include "platform/video.h"

#include <algorithm>

namespace {

// The lines of a column group that the fill must reach: [top, end) and
// [bottom, 448).
struct uncovered_T {
    int top;
    int end;
    int bottom;
    bool operator==(const uncovered_T&) const = default;
};

// The first pass's cover may reach past the last line.
uncovered_T uncoveredLines(int group) {
    const int from = filled_top[group];
    const int top = std::min<int>(cover_top[group], VIRTUAL_LINES);
    const int bottom = std::min<int>(cover_bottom[group], VIRTUAL_LINES);
    if (top >= bottom) return {from, VIRTUAL_LINES, VIRTUAL_LINES};
    return {from, std::max(top, from), std::max(bottom, from)};
}

// Lines [y, end_y) of columns [x, x + width).
void fillRectangle(int x, unsigned width, int y, int end_y, byte fill) {
    for (int line = y; line < end_y;) {
        const int block_end = std::min(end_y, (line | (BUFFER_LINE - 1)) + 1);
        fillRows(pixelAddress(x, line), width, block_end - line, fill);
        line = block_end;
    }
}

}  // namespace

void fillBackground(byte fill) {
    // Neighbouring groups that leave the same lines are filled as one
    // rectangle.
    for (int g = 0; g < SCREEN_GROUPS;) {
        const uncovered_T lines = uncoveredLines(g);
        int end = g + 1;
        while (end < SCREEN_GROUPS && uncoveredLines(end) == lines) ++end;
        const int x = g * GROUP_COLUMNS;
        const unsigned width = static_cast<unsigned>((end - g) * GROUP_COLUMNS);
        fillRectangle(x, width, lines.top, lines.end, fill);
        fillRectangle(x, width, lines.bottom, VIRTUAL_LINES, fill);
        g = end;
    }
}
