#pragma once
#include "base/types.h"

constexpr int32 HUNDREDTHS_PER_HOUR = 360000;
constexpr int32 HUNDREDTHS_PER_DAY = 24 * HUNDREDTHS_PER_HOUR;

// Hundredths of a second since midnight: hour x 360000 + minute x 6000 +
// second x 100 + hundredths, 0 to 8,639,999. The hour counts, so a run of an
// hour or more keeps its hours.
int32 getCurrentTime();

// Hundredths from `start` to `end`, two stamps of the clock above. A run
// that crosses midnight comes out negative and gets its day back, so the
// time is right for any run shorter than a day; an elapsed time below one
// hundredth counts as one, so a rate formed from it is a finite lower bound.
int32 elapsedHundredths(int32 start, int32 end);
