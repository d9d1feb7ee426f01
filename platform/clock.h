#pragma once
#include "platform/types.h"

constexpr int32 HUNDREDTHS_PER_HOUR = 360000;

// Hundredths of a second since the start of the current hour.
int32 getCurrentTime();
