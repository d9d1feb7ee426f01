#pragma once
// The clear that the image batch holds (clearDevice in an open batch): its
// fill goes only where the first pass found that no queued image and no
// filled area certainly writes; the second pass then draws over it.
#include "base/types.h"

// After findShownLines: writes `fill` into every pixel that no image
// queued and no area filled afterwards certainly writes.
void fillBackground(byte fill);
