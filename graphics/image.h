#pragma once
// Run-length images and the blitter that draws them into virtual_buffer.
#include "base/types.h"

#include <string>

constexpr word IMAGE_WIDTH_UNKNOWN = 0xFFFF;

// Draws the image (2-byte length, then its stream) with the first pixel
// position of its first line at (x, y). Nothing is drawn from line 448 on.
// `image_width` is the widest line (see graphic_data.h): when x + width fits
// in 640 columns the fast path runs; otherwise every line is clipped at
// column 640. Unknown width always takes the clipping path.
void putImage(word x, word y, const byte* bitmap_data, word image_width = IMAGE_WIDTH_UNKNOWN);

// Checks a stream of `length` bytes: it must reach its end mark within them.
// Returns an empty string when sound, else a description of the first fault
// ("code at byte 17 runs past the stream's end"); `width` gets the widest line.
std::string checkImageStream(const byte* stream, word length, word* width);
