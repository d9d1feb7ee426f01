// The PC's clock stands still between stopClock and startClock, and then
// goes on from the time it stopped at, so a program's elapsed time leaves
// the stop out.
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

long hundredthsOfDay(const dos_time_T& time) {
    return ((time.hour * 60L + time.minute) * 60L + time.second) * 100L + time.hundredths;
}

// From `from` to `to`, across midnight too.
long since(const dos_time_T& from, const dos_time_T& to) {
    constexpr long DAY = 24L * 60 * 60 * 100;
    return (hundredthsOfDay(to) - hundredthsOfDay(from) + DAY) % DAY;
}

TEST(DosClock, StandsStillWhileStoppedAndGoesOnFromThere) {
    setClockSource(nullptr);
    const dos_time_T before = dosGetTime();
    stopClock();
    const dos_time_T stopped = dosGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(hundredthsOfDay(dosGetTime()), hundredthsOfDay(stopped));
    stopClock();  // a second stop changes nothing
    startClock();
    const dos_time_T started = dosGetTime();
    // The 300 ms left out: what was a few hundredths of a second is still so.
    EXPECT_LT(since(before, started), 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GE(since(started, dosGetTime()), 19) << "the clock does not run again";
    startClock();  // a second start changes nothing
    EXPECT_LT(since(before, dosGetTime()), 40);
}

}  // namespace
