// The batch itself: the queue of one frame's images and the areas its
// caller fills afterwards; the two passes that resolve it are in
// pass1_cover.cpp and pass2_draw.cpp.
#include "graphics/batch/image_batch.h"

#include "graphics/batch/background.h"
#include "graphics/batch/pass1_cover.h"
#include "graphics/batch/pass2_draw.h"
#include "platform/frame_writes.h"
#include "platform/video.h"

#include <algorithm>
#include <cassert>

bool image_batching_enabled = true;
image_queue_T image_queue;

namespace {

bool batch_open = false;

constexpr int MAX_FILLED_AREAS = 8;
filled_area_T filled[MAX_FILLED_AREAS];
int filled_areas = 0;

// The last clearDevice since the queue was last drawn: its fill, and how
// many images were queued then (those it wipes).
struct held_clear_T {
    bool cleared;
    byte fill;
    int wiped;
};
held_clear_T held_clear{};

void holdClear(byte fill) { held_clear = held_clear_T{true, fill, image_queue.queued}; }

// A clear that came while images were queued wipes them: only the images
// queued after it are drawn, over its fill.
void resolveBatch() {
    const held_clear_T clear = held_clear;
    held_clear = held_clear_T{};
    const int wiped = clear.cleared ? clear.wiped : 0;
    queued_image_T* images = image_queue.images + wiped;
    const int count = image_queue.queued - wiped;
    findShownLines(images, count, filled, filled_areas);
    if (clear.cleared) fillBackground(clear.fill);
    drawShownLines(images, count);
    image_queue.queued = 0;
}

// A bar inside the batch lies over what was queued before it and under
// what comes after: what is queued is drawn first, and the bar at once.
constexpr frame_writes_T BATCH_FRAME_WRITES{holdClear, resolveBatch};

#ifndef NDEBUG
// The areas the batch that ended last was told about, and whether they
// still await their fill.
filled_area_T promised[MAX_FILLED_AREAS];
int promised_areas = 0;

struct clipped_T {
    int x, y, end_x, end_y;
};

clipped_T clipped(const filled_area_T& area) {
    return {std::max(area.x, 0), std::max(area.y, 0), std::min(area.end_x, MAX_X_LINE),
            std::min(area.end_y, VIRTUAL_LINES)};
}

// Many colours in every area, so one that is not filled afterwards cannot
// pass for filled (areas of one pixel excepted).
void writeUnfilledPattern() {
    promised_areas = filled_areas;
    for (int a = 0; a < filled_areas; ++a) {
        promised[a] = filled[a];
        const clipped_T c = clipped(filled[a]);
        for (int y = c.y; y < c.end_y; ++y)
            for (int x = c.x; x < c.end_x; ++x) *pixelAddress(x, y) = static_cast<byte>(x * 7 + y * 3 + 1);
    }
}
#endif

}  // namespace

void beginImageBatch() {
    if (batch_open) resolveBatch();
    filled_areas = 0;
    batch_open = image_batching_enabled;
    image_queue.room = batch_open ? BATCH_CAPACITY : 0;
    held_clear = held_clear_T{};
    deferFrameWrites(batch_open ? BATCH_FRAME_WRITES : frame_writes_T{});
#ifndef NDEBUG
    promised_areas = 0;
#endif
}

void endImageBatch() {
    if (!batch_open) return;
    resolveBatch();
    deferFrameWrites(frame_writes_T{});
    batch_open = false;
    image_queue.room = 0;
#ifndef NDEBUG
    writeUnfilledPattern();
#endif
}

void fillAfterImageBatch(word x, word y, word width, word height) {
    if (!batch_open || filled_areas == MAX_FILLED_AREAS) return;
    filled[filled_areas++] = filled_area_T{x, y, x + width, y + height};
}

bool imageBatchPromiseKept() {
#ifndef NDEBUG
    for (int a = 0; a < promised_areas; ++a) {
        const clipped_T c = clipped(promised[a]);
        if (c.x >= c.end_x || c.y >= c.end_y) continue;
        const byte colour = *pixelAddress(c.x, c.y);
        for (int y = c.y; y < c.end_y; ++y)
            for (int x = c.x; x < c.end_x; ++x)
                if (*pixelAddress(x, y) != colour) return false;
    }
#endif
    return true;
}

bool queueImage(word x, word y, const byte* bitmap_data, const image_shape_T* shape) {
    if (!batch_open) return false;
    resolveBatch();  // what is queued goes first
    if (shape == nullptr) return false;
    assert(shape->image == bitmap_data && "a shape belongs to the image it was measured from");
    (void)bitmap_data;
    image_queue.images[image_queue.queued++] = queued_image_T{shape, x, y, 0, 0, 0};
    return true;
}
