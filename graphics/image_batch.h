#pragma once
// One frame's images, queued and drawn together so that what later images
// cover is never drawn. The result in virtual_buffer is exactly that of
// drawing every queued image at once, in the order of the calls.
#include "base/types.h"

// Tests clear this to have every frame drawn image by image.
extern bool image_batching_enabled;

// From here on putImage only queues its images (when batching is enabled).
void beginImageBatch();
// Draws what was queued and lets putImage draw at once again.
void endImageBatch();

// Tells the open batch that its caller fills lines [y, y + height) of
// columns [x, x + width) right after endImageBatch, so that no queued image
// needs drawing there. Holds until the batch ends; ignored when no batch is
// open or the batch already holds as many such areas as it keeps.
void fillAfterImageBatch(word x, word y, word width, word height);

// putImage's side: queues the image and returns true while a batch is open.
// x < 640 and y < 448.
bool queueImage(word x, word y, const byte* bitmap_data);
