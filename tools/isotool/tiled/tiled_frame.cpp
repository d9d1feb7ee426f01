// The frame every map tiled-export writes has, and that an import needs:
// anything else would move the cells.
#include "tools/isotool/tiled/tiled_document.h"
#include "tools/isotool/tiled/tiled_layout.h"
#include "tools/isotool/tool.h"

namespace {

std::string size(long a, long b) { return std::to_string(a) + " x " + std::to_string(b); }

}  // namespace

// The checks run in order and the first mismatch is the one reported. A size the reader found
// missing arrives as 0 and is refused here like any other wrong size.
void refuseOtherFrame(const tiled_frame_T& frame, const std::string& name) {
    if (frame.orientation != "isometric") {
        failData(
            name + " is an " + (frame.orientation.empty() ? "unnamed" : "\"" + frame.orientation + "\"") +
            " map; isotool reads isometric maps (orientation \"isometric\"), as tiled-export writes them");
    }
    if (frame.infinite) {
        failData(name +
                 " is an infinite map; isotool reads a fixed map of 100 x 100 cells "
                 "(untick Infinite in Tiled's Map Properties)");
    }
    // The size must match exactly because a cell's row is 99 - x and its index is row * 100 +
    // column: another width or height would shift cells.
    if (frame.width != TILED_MAP_SIDE || frame.height != TILED_MAP_SIDE) {
        failData(name + " is " + size(frame.width, frame.height) + " cells; the world is 100 x 100 cells");
    }
    // Object positions are measured in tile heights, so another tile size would place persons on
    // other cells.
    if (frame.tile_width != TILED_TILE_WIDTH || frame.tile_height != TILED_TILE_HEIGHT) {
        failData(name + " has tiles of " + size(frame.tile_width, frame.tile_height) +
                 " pixels; the world's cells are 60 x 28 pixels");
    }
}
