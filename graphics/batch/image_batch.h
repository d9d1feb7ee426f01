#pragma once
// The image batch: an optional speed-up of putImage for a whole frame.
//
// The promise: after endImageBatch, virtual_buffer holds byte for byte
// what drawing every queued image at once, in the order of the calls,
// would have left. Only the work changes: pixels that later images write
// over are never drawn.
//
// Between beginImageBatch and endImageBatch putImage only queues the images
// it is given with their shapes (image_shape.h), and clearDevice and bar go
// through the batch (the deferred frame writes, platform/frame_writes.h): a
// clearDevice only notes its fill, and a bar first draws what is queued
// and then fills its rectangle at once, over those images and under the
// ones queued after it.
// endImageBatch resolves the queue in two passes:
//   pass1_cover.cpp  from the last image to the first: which lines of each
//                    image may still show, given what the images after it
//                    certainly cover;
//   background.cpp   the clear's fill, only where no image certainly
//                    writes (images queued before the clear are wiped);
//   pass2_draw.cpp   in the order of the calls: each image drawn over those
//                    lines only.
// Queueing allocates nothing, and a frame's images always fit the queue.
// With image_batching_enabled false (tests, the benchmark) every image is
// drawn at once, as outside a batch.
#include "base/types.h"

extern bool image_batching_enabled;

// From here on putImage only queues its images, clearDevice only notes its
// fill and bar draws the queue before its own rectangle (when batching is
// enabled).
void beginImageBatch();
// Draws what was queued and lets putImage draw at once again.
void endImageBatch();

// The caller's promise: it fills lines [y, y + height) of columns
// [x, x + width) with one colour right after endImageBatch, so no queued
// image needs drawing there. Holds until the batch ends; ignored when no
// batch is open or the batch already holds as many areas as it keeps.
// Debug builds check that the promise was kept (imageBatchPromiseKept).
void fillAfterImageBatch(word x, word y, word width, word height);

// Debug builds: true when every area announced to the batch that ended last
// has been filled with one colour since (endImageBatch writes a pattern of
// many colours into those areas, so one left alone shows). Release builds
// keep no record and return true.
bool imageBatchPromiseKept();

// putImage queues through graphics/batch/queue.h.
