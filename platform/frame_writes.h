#pragma once
// Deferred frame writes: a drawer that holds writes back while it is open
// (the image batch, graphics/batch/) registers here, and clearDevice and
// bar go through it for as long as it stays registered, so that every
// write of the frame lands in the order of the calls. One drawer at a
// time; registering frame_writes_T{} lets both write at once again.
//
// Writes straight into virtual_buffer (through pixelAddress or a block
// pointer) do not come here: while a drawer is registered, what it holds
// may still be drawn over them.
#include "base/types.h"

struct frame_writes_T {
    // Takes clearDevice(fill) instead of the fill; nullptr: clear at once.
    void (*clear_device)(byte fill) = nullptr;
    // Runs right before bar fills its rectangle, so that the drawer writes
    // out what it holds first; nullptr: nothing is held.
    void (*before_bar)() = nullptr;
};

void deferFrameWrites(const frame_writes_T& writes);

// What clearDevice and bar look at (frame_writes.cpp).
extern frame_writes_T deferred_frame_writes;
