#pragma once
// The run-length image format: its layout, its constants and the one walk
// of its stream that the checker, the shape measurer and the decoder share.
//
// An image is one block: N (2 bytes, low byte first), then N stream bytes.
// The stream is lines of codes, each code a skip or a literal. A line
// starts with a skip code, and the kind alternates with every code byte,
// 0x00 included:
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
// they were, so there is no transparent colour. Drawing ignores N; the
// loader uses it, and checks once that every stream keeps within it.
//
// Example, the block 0D 00 02 03 07 FF 07 FF 00 01 05 FF FF drawn at (10, 20):
//
//   0D 00               N = 13
//   02 03 07 FF 07      skip 2, copy 3 pixels (07 FF 07) to columns 12..14
//   FF                  end of line 20; the next byte is not FF: go on
//   00 01 05 FF         skip 0, copy 1 pixel (05) to column 10 of line 21,
//                       end of line 21
//   FF                  end mark
#include "base/types.h"

constexpr unsigned IMAGE_LENGTH_BYTES = 2;  // N, ahead of the stream
constexpr byte END_OF_LINE = 0xFF;          // also the end mark right after one
constexpr int LONGEST_RUN = 254;            // the longest skip or literal one code holds
// N + 2 is the block's size, which the system keeps in 16 bits.
constexpr unsigned LARGEST_STREAM = 0xFFFF - IMAGE_LENGTH_BYTES;  // 65533

// Where a walk of a stream ended.
enum TStreamEnd : byte {
    Estream_end_mark,     // the stream is sound
    Estream_no_end_mark,  // the stream's bytes ran out before its end mark
    Estream_run_past_end  // a literal run reaches past the stream's last byte
};

struct stream_walk_T {
    TStreamEnd end;
    // At the end mark: the bytes the image uses (its last 0xFF included).
    // No end mark: the offset at which a byte was missing.
    // A run past the end: the offset of that run's literal code.
    unsigned position;
};

// Walks `length` stream bytes code by code in the order putImage draws
// them, never reading past the last one, and tells `visitor`:
//   visitor.line(line, codes)       at the start of every line, with the
//                                   offset of its first code
//   visitor.run(line, column, pixels, count)
//                                   for every literal run of count > 0
//                                   pixels, the first at stream offset
//                                   `pixels`, going to columns
//                                   column .. column + count - 1 of the line
// A run that reaches past the stream's end is told cut at its last byte,
// and the walk stops there.
template <class Visitor>
stream_walk_T walkImageStream(const byte* stream, unsigned length, Visitor& visitor) {
    unsigned line = 0;
    unsigned column = 0;
    bool skip_turn = true;
    unsigned position = 0;
    visitor.line(line, position);
    for (;;) {
        if (position >= length) return {Estream_no_end_mark, position};
        const unsigned code_position = position;
        const byte code = stream[position++];
        if (code == END_OF_LINE) {
            if (position >= length) return {Estream_no_end_mark, position};
            if (stream[position] == END_OF_LINE) return {Estream_end_mark, position + 1};
            ++line;
            column = 0;
            skip_turn = true;
            visitor.line(line, position);
            continue;
        }
        if (!skip_turn && code != 0) {
            if (code > length - position) {
                visitor.run(line, column, position, length - position);
                return {Estream_run_past_end, code_position};
            }
            visitor.run(line, column, position, unsigned{code});
            position += code;
        }
        column += code;
        skip_turn = !skip_turn;
    }
}
