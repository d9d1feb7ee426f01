#pragma once
#include "base/types.h"

constexpr int32 HUNDREDTHS_PER_HOUR = 360000;

// Hundredths of a second since the start of the current hour.
int32 getCurrentTime();

// Hundredths from `start` to `end`, two stamps of the clock above. A run
// that crosses the top of an hour comes out negative and gets its hour back;
// an elapsed time below one hundredth counts as one, so a rate formed from
// it is a finite lower bound.
int32 elapsedHundredths(int32 start, int32 end);
