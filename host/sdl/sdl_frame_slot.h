#pragma once
// The one frame handed from the engine's thread to the window's thread: a
// copy of the 640 x 480 screen and of the colour table it is seen through.
#include "base/types.h"

#include <cstddef>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr std::size_t SCREEN_BYTES = static_cast<std::size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;
constexpr std::size_t COLOUR_TABLE_BYTES = 256 * 3;

struct frame_T {
    byte pixels[SCREEN_BYTES];
    byte colours[COLOUR_TABLE_BYTES];
    unsigned long colours_version;  // colourTableVersion() of `colours`
};

// Engine thread: copies video memory (and the colour table, when it changed
// since the last copy) into the slot. False, copying nothing, when the
// window's thread holds the slot at this moment: the engine never waits.
bool offerFrame();

// Window thread: whether a frame came since the last take.
bool frameWaiting();

// Window thread: true with the newest frame copied into `frame` when one
// came since the last take. The colours are copied only when `frame` holds
// another version of them.
bool takeFrame(frame_T& frame);
