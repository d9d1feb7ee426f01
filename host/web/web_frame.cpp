// Mode 0x101 as the page's canvas takes it: 640 x 480 pixels of RGBA, each
// palette index through the colour table with the same six-to-eight-bit
// expansion as the window's.
#include "pc/pc.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t frame[MODE_101_WIDTH * MODE_101_HEIGHT];
std::uint32_t colours[256];
unsigned long colours_version = 0;

void takeColours() {
    const byte* table = colourTable();
    for (int i = 0; i < 256; i++) {
        const byte rgba[4] = {expandSixBits(table[i * 3]), expandSixBits(table[i * 3 + 1]),
                              expandSixBits(table[i * 3 + 2]), 255};
        std::memcpy(&colours[i], rgba, sizeof rgba);
    }
    colours_version = colourTableVersion();
}

}  // namespace

// The picture on screen now, or null when the card is not in mode 0x101.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* webFrame() {
    if (currentVideoMode() != MODE_101) return nullptr;
    if (colours_version != colourTableVersion()) takeColours();
    const byte* memory = videoMemory();
    for (int i = 0; i < MODE_101_WIDTH * MODE_101_HEIGHT; i++) frame[i] = colours[memory[i]];
    return frame;
}
