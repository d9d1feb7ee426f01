#pragma once
// The image batch's second pass: every queued image, in the order of the
// calls, drawn over only the lines the first pass left it.
#include "graphics/batch/pass1_cover.h"

void drawShownLines(const queued_image_T* images, int count);
