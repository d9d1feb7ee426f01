#include "graphics/image_lines.h"

#include "platform/video.h"

#include <cstring>

// The image stream, after its 2-byte length N (which drawing ignores):
//
// Lines of codes, each code a skip or a literal. A line starts with a skip
// code, and the kind alternates with every code byte, 0x00 included:
//
//   0x00         skip nothing / copy nothing (only flips the kind)
//   0x01..0xFE   skip: leave that many pixels as they are
//                literal: that many pixel bytes follow; copy them
//   0xFF         end of line, at either turn
//
// After an end of line the next byte is looked at, not taken: 0xFF ends
// the image, anything else is the first (skip) code of the next line, which
// starts one line lower at column x again. Pixel bytes are plain palette
// indices, 0x00 and 0xFF included. Runs longer than 254 are split by a 0x00
// code of the other kind; pixels after a line's last literal run stay as
// they were, so there is no transparent colour.
//
// Example, drawn at (10, 20):
//
//   02 03 07 FF 07      skip 2, copy 3 pixels (07 FF 07) to columns 12..14
//   FF                  end of line 20; the next byte is not FF: go on
//   00 01 05 FF         skip 0, copy 1 pixel (05) to column 10 of line 21,
//                       end of line 21
//   FF                  end mark
//
// Streams are checked when they are loaded (checkImageStream), so drawing
// trusts them. Lines from 448 on are never decoded.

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
