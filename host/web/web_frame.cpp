// Mode 0x101 as the page's canvas takes it: 640 x 480 pixels of RGBA, each
// palette index through the colour table with the same six-to-eight-bit
// expansion as the window's.
//
// The page asks at every display frame, but a program that waits for a
// key draws the same picture again and again: the picture is converted
// only when video memory or the colour table changed since it was last
// converted, and its number then goes up, so that the page puts it on the
// canvas only then.
#include "pc/pc.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int PIXELS = MODE_101_WIDTH * MODE_101_HEIGHT;

std::uint32_t frame[PIXELS];
byte converted[PIXELS];  // the palette indices that `frame` shows
std::uint32_t colours[256];
unsigned long colours_version = 0;
bool colours_taken = false;
std::uint32_t frame_number = 0;  // goes up with each change of `frame`

void takeColours() {
    const byte* table = colourTable();
    for (int i = 0; i < 256; i++) {
        const byte rgba[4] = {expandSixBits(table[i * 3]), expandSixBits(table[i * 3 + 1]),
                              expandSixBits(table[i * 3 + 2]), 255};
        std::memcpy(&colours[i], rgba, sizeof rgba);
    }
    colours_version = colourTableVersion();
    colours_taken = true;
}

// Whether the two pictures differ: every word of both is read, with no
// early way out, so that the loop becomes vector code.
bool differs(const byte* a, const byte* b) {
    std::uint64_t difference = 0;
    for (int i = 0; i < PIXELS; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        difference |= x ^ y;
    }
    return difference != 0;
}

static_assert(PIXELS % 8 == 0);

}  // namespace

// The picture on screen now, or null when the card is not in mode 0x101.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* webFrame() {
    if (currentVideoMode() != MODE_101) return nullptr;
    const bool new_colours = !colours_taken || colours_version != colourTableVersion();
    if (new_colours) takeColours();
    const byte* memory = videoMemory();
    if (!new_colours && frame_number != 0 && !differs(memory, converted)) return frame;
    std::memcpy(converted, memory, PIXELS);
    for (int i = 0; i < PIXELS; i++) frame[i] = colours[converted[i]];
    frame_number++;
    return frame;
}

// The number of the picture webFrame returned last: the same number, the
// same picture.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t webFrameNumber() { return frame_number; }
