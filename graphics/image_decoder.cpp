#include "graphics/image_decoder.h"

#include "platform/video.h"

#include <cstring>

// The stream's layout is told in image_format.h. Streams are checked when
// they are loaded (checkImageStream), so drawing trusts them: no bounds, no
// per-pixel tests. Lines from 448 on are never decoded.

template <bool Clip>
void drawImageLines(word x, word y, const byte* stream, unsigned rows) {
    if (rows == 0) return;
    const unsigned room = MAX_X_LINE - x;  // columns from x to the line's end
    unsigned block = y / BUFFER_LINE;
    unsigned line_in_block = y % BUFFER_LINE;
    byte* line = virtual_buffer[block] + line_in_block * MAX_X_LINE + x;
    unsigned column = 0;
    for (;;) {
        byte code = *stream++;  // skip turn
        if (code != END_OF_LINE) {
            column += code;
            code = *stream++;  // literal turn
            if (code != END_OF_LINE) {
                if (!Clip) {
                    copyRun(line + column, stream, code);
                } else if (column < room) {
                    std::memcpy(line + column, stream, code < room - column ? code : room - column);
                }
                stream += code;
                column += code;
                continue;
            }
        }
        if (*stream == END_OF_LINE || --rows == 0) return;
        if (++line_in_block < BUFFER_LINE) {
            line += MAX_X_LINE;
        } else {
            line_in_block = 0;
            line = virtual_buffer[++block] + x;
        }
        column = 0;
    }
}

template void drawImageLines<false>(word x, word y, const byte* line_codes, unsigned rows);
template void drawImageLines<true>(word x, word y, const byte* line_codes, unsigned rows);
