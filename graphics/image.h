#pragma once
// Run-length images (graphics/image_format.h) and the blitter that draws
// them into virtual_buffer.
#include "base/types.h"

#include <cstdint>
#include <string>

struct image_shape_T;

constexpr word IMAGE_WIDTH_UNKNOWN = 0xFFFF;

// Draws the image (2-byte length, then its stream) with the first pixel
// position of its first line at (x, y). Nothing is drawn from line 448 on.
// `shape` is what the loader measured of this very image (graphic_data.h):
// with it the image may be queued in the frame's image batch, and an image
// whose widest line fits left of column 640 takes the fast path. Without
// it every line is clipped at column 640, and an open batch first draws
// what it holds.
void putImage(word x, word y, const byte* bitmap_data, const image_shape_T* shape = nullptr);

// Checks a stream of `length` bytes: it must reach its end mark within them.
// Returns an empty string when sound, else a description of the first fault
// ("literal run at byte 17 runs past the stream's end"); `width` gets the
// widest line.
std::string checkImageStream(const byte* stream, word length, word* width);
// The same check with the widest line in full: skips can take a hostile
// stream far past the 65535 columns a `word` holds (the loader needs no
// more than "wider than the screen", tools report the real width).
std::string checkImageStreamColumns(const byte* stream, word length, std::uint32_t* columns);
