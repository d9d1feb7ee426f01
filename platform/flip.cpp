// The copy of image lines 32..447 to the screen through the 64 KB window.
#include "pc/pc.h"
#include "platform/video.h"

#include <cstring>

namespace {

// Image byte 640y + x goes to video address 640y + x, at window position
// address >> 16 and offset address & FFFFh, for image bytes 20480..286719.
// Cut where a run would cross a block or a window boundary, that rule gives
// eleven runs and four window moves (before runs 3, 6, 8 and 11).
struct flip_run_T {
    word position;  // window position in 64 KB steps
    unsigned window_offset;
    int block;
    unsigned block_offset;
    unsigned bytes;
};

constexpr flip_run_T FLIP_PLAN[] = {
    {0, 20480, 0, 20480, 20480}, {0, 40960, 1, 0, 24576}, {1, 0, 1, 24576, 16384}, {1, 16384, 2, 0, 40960},
    {1, 57344, 3, 0, 8192},      {2, 0, 3, 8192, 32768},  {2, 32768, 4, 0, 32768}, {3, 0, 4, 32768, 8192},
    {3, 8192, 5, 0, 40960},      {3, 49152, 6, 0, 16384}, {4, 0, 6, 16384, 24576},
};

void moveWindow(word position) {
    // Positions are passed in granularity units, in 16 bits as the BIOS takes them.
    vbeSetWindow(write_bank, static_cast<word>(position << shift_bank));
}

}  // namespace

void flipPage() {
    if (CURRENT_BANK != 0) moveWindow(0);
    word position = 0;
    byte* window = videoWindow(write_bank);
    for (const flip_run_T& run : FLIP_PLAN) {
        if (run.position != position) {
            position = run.position;
            moveWindow(position);
            window = videoWindow(write_bank);
        }
        std::memcpy(window + run.window_offset, virtual_buffer[run.block] + run.block_offset, run.bytes);
    }
    CURRENT_BANK = 4;
}
