#include "graphics/image_batch.h"

#include "graphics/image_cover.h"
#include "graphics/image_draw.h"
#include "graphics/image_lines.h"
#include "graphics/image_shape.h"
#include "platform/video.h"

#include <algorithm>
#include <cstdint>

// Resolving a batch takes two passes. The first goes from the last queued
// image to the first and keeps, per screen column, one interval of lines
// that the images after the current one certainly write (an interval
// inside their written pixels, so never more than they cover). From it each
// image gets the range of its lines that may still show: lines above or
// below it are written over later in every column the image touches. The
// second pass draws every image in the order of the calls, each only within
// its range. Leaving out pixels that later pixels overwrite changes
// nothing, and everything else is drawn in the original order, so the
// buffer ends up byte for byte as if each image had been drawn at once.

bool image_batching_enabled = true;

namespace {

constexpr int BATCH_CAPACITY = 2048;

queued_image_T queue[BATCH_CAPACITY];
int queued = 0;
bool batch_open = false;
unsigned batch_number = 0;

constexpr int MAX_FILLED_AREAS = 8;
filled_area_T filled[MAX_FILLED_AREAS];
int filled_areas = 0;

// The shapes already asked for in this batch, by address: a frame calls
// the same few images hundreds of times, and a hit here skips the table's
// probe and its once-a-batch check of the image.
constexpr int RECENT_SLOTS = 256;  // the top 8 bits of a multiplicative hash

struct recent_shape_T {
    const byte* image = nullptr;
    const image_shape_T* shape = nullptr;
    unsigned batch = 0;
};

recent_shape_T recent[RECENT_SLOTS];

recent_shape_T& recentSlot(const byte* image) {
    const auto key = reinterpret_cast<std::uintptr_t>(image);
    return recent[(key * 0x9E3779B97F4A7C15ULL) >> 56];
}

void forgetRecentShapes() {
    for (recent_shape_T& slot : recent) slot = recent_shape_T{};
}

const image_shape_T* shapeOf(const byte* bitmap_data) {
    recent_shape_T& slot = recentSlot(bitmap_data);
    if (slot.image == bitmap_data && slot.batch == batch_number) return slot.shape;
    const image_shape_T* shape = imageShape(bitmap_data, batch_number);
    if (shape != nullptr) slot = recent_shape_T{bitmap_data, shape, batch_number};
    return shape;
}

void resolveBatch() {
    findShownLines(queue, queued, filled, filled_areas);
    drawShownLines(queue, queued);
    queued = 0;
}

}  // namespace

void beginImageBatch() {
    if (batch_open) resolveBatch();
    filled_areas = 0;
    batch_open = image_batching_enabled;
    ++batch_number;
}

void endImageBatch() {
    if (!batch_open) return;
    resolveBatch();
    batch_open = false;
}

void fillAfterImageBatch(word x, word y, word width, word height) {
    if (!batch_open || filled_areas == MAX_FILLED_AREAS) return;
    filled[filled_areas++] = filled_area_T{x, y, x + width, y + height};
}

namespace {

// Everything but a queued image whose shape this batch already knows.
[[gnu::noinline]] bool queueImageSlowly(word x, word y, const byte* bitmap_data) {
    if (queued == BATCH_CAPACITY) resolveBatch();
    const image_shape_T* shape = shapeOf(bitmap_data);
    if (shape == nullptr) {  // more images than the table holds: the queued ones go first
        resolveBatch();
        forgetImageShapes();
        forgetRecentShapes();
        shape = shapeOf(bitmap_data);
    }
    queue[queued++] = queued_image_T{x, y, bitmap_data, shape, 0, 0};
    return true;
}

}  // namespace

bool queueImage(word x, word y, const byte* bitmap_data) {
    if (!batch_open) return false;
    const recent_shape_T& slot = recentSlot(bitmap_data);
    if (slot.image != bitmap_data || slot.batch != batch_number || queued == BATCH_CAPACITY)
        return queueImageSlowly(x, y, bitmap_data);
    queue[queued++] = queued_image_T{x, y, bitmap_data, slot.shape, 0, 0};
    return true;
}
