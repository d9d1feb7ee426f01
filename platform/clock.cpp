/*
 * Turns the DOS time of day into one number that can be subtracted.
 */
#include "platform/clock.h"

#include "pc/pc.h"

int32 getCurrentTime() {
    const dos_time_T now = dosGetTime();
    return static_cast<int32>(now.hour) * HUNDREDTHS_PER_HOUR + static_cast<int32>(now.minute) * 6000 +
           static_cast<int32>(now.second) * 100 + now.hundredths;
}

int32 elapsedHundredths(int32 start, int32 end) {
    int32 elapsed = end - start;
    // From 8,639,990 to 10 is -8,639,980, which becomes 20.
    if (elapsed < 0) elapsed += HUNDREDTHS_PER_DAY;
    return elapsed < 1 ? 1 : elapsed;
}
