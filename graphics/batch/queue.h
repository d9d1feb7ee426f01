#pragma once
// The open batch's queue of images, in the order of the calls. putImage
// appends to it inline; the passes read it when the batch is resolved.
#include "base/types.h"
#include "graphics/image_shape.h"

#include <cassert>

struct queued_image_T {
    const image_shape_T* shape;  // and so its image, shape->image
    word x;
    word y;
    int16 first;  // lines [first, end) of the screen may show: none until
    int16 end;    // the first pass says
    // Set by the first pass: how many entries right before this one are the
    // same image at the same x, each lower on the screen than the next (the
    // copies of a stack under this one), so that it can look at them
    // together.
    word below;
};

// The view reads at most 410 cells a frame; putImage queues only images
// whose first line lies on lines 0 to 447, so a cell queues at most 35
// tile copies (13 lines apart) and one person: 14,760 images. Anything
// beyond the room is still exact: what is queued is drawn, and a new batch
// begins.
constexpr int BATCH_CAPACITY = 16384;

struct image_queue_T {
    int queued;
    int room;  // BATCH_CAPACITY while a batch is open, else 0
    queued_image_T images[BATCH_CAPACITY];
};

extern image_queue_T image_queue;

// putImage's side (x < 640, y < 448). The common case, inline: queues the
// image and returns true when a batch is open, the image has its shape and
// the queue has room.
inline bool tryQueueImage(word x, word y, const byte* bitmap_data, const image_shape_T* shape) {
    image_queue_T& q = image_queue;
    if (q.queued == q.room || shape == nullptr) return false;
    assert(shape->image == bitmap_data && "a shape belongs to the image it was measured from");
    (void)bitmap_data;
    q.images[q.queued++] = queued_image_T{shape, x, y, 0, 0, 0};
    return true;
}

// Every other case (image_batch.cpp): with no batch open, returns false; a
// full queue is drawn and the image queued; an image without a shape is
// not queued: the batch draws what it holds so far and returns false, and
// putImage draws the image at once.
bool queueImage(word x, word y, const byte* bitmap_data, const image_shape_T* shape);
