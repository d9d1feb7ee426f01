#include "bench/frame_floor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t IMAGE_BYTES = 286720;   // 448 lines of 640
constexpr std::size_t SCREEN_BYTES = 307200;  // 480 lines of 640
constexpr std::size_t HIDDEN_BYTES = 20480;   // lines 0..31 are never shown
constexpr std::size_t SHOWN_BYTES = 266240;

// Page-aligned, like the engine's blocks and video memory, so the copy
// never runs with its destination just ahead of its source modulo 4096.
unsigned char* image = nullptr;
unsigned char* screen = nullptr;

}  // namespace

void floorOpen() {
    image = static_cast<unsigned char*>(std::aligned_alloc(4096, IMAGE_BYTES + 4096 - IMAGE_BYTES % 4096));
    screen = static_cast<unsigned char*>(std::aligned_alloc(4096, SCREEN_BYTES + 4096 - SCREEN_BYTES % 4096));
    std::memset(screen, 0, SCREEN_BYTES);
}

void floorClose() {
    std::free(image);
    std::free(screen);
}

void floorFrame() {
    std::memset(image, 0, IMAGE_BYTES);
    benchmark::ClobberMemory();
    std::memcpy(screen + HIDDEN_BYTES, image + HIDDEN_BYTES, SHOWN_BYTES);
    benchmark::ClobberMemory();
}
