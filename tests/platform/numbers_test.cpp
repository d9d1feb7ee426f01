/*
 * Pins down the sign function, the scaling of 15-bit random numbers and the clock's stamps, which
 * count hundredths of a second since midnight. The random tests rely on resetRandom to return to
 * one fixed start state, and stampAt sets the time by powering the engine on with a new script.
 */
#include "platform/numbers.h"
#include "platform/clock.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Sign, Cases) {
    EXPECT_EQ(sign(-5), -1);
    EXPECT_EQ(sign(0), 0);
    EXPECT_EQ(sign(7), 1);
    EXPECT_EQ(sign(-32768), -1);
}

TEST(Random, Formula) {
    // The result is r * range / 32768 rounded down: 16383 * 2 falls just short of 32768 and gives
    // 0, while 16384 * 2 reaches it and gives 1.
    EXPECT_EQ(scaleRandom(16383, 2), 0);
    EXPECT_EQ(scaleRandom(16384, 2), 1);
    EXPECT_EQ(scaleRandom(32767, 100), 99);
    EXPECT_EQ(scaleRandom(32767, 1), 0);
    EXPECT_EQ(scaleRandom(32767, 0), 0);
    EXPECT_EQ(scaleRandom(0, 100), 0);
}

TEST(Random, FixedStartStateAndRange) {
    resetRandom();
    std::vector<int16> first;
    std::set<int16> seen;
    for (int i = 0; i < 1000; i++) {
        const int16 r = random(100);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
        first.push_back(r);
        seen.insert(r);
    }
    EXPECT_GT(seen.size(), 90U);
    resetRandom();
    for (int i = 0; i < 1000; i++) ASSERT_EQ(random(100), first[i]) << "unseeded runs repeat";
    for (int i = 0; i < 10000; i++) ASSERT_LT(nextRandom15(), 32768);
}

int32 stampAt(int hour, int minute, int second, int hundredths) {
    script_T script;
    script.start_hundredths = ((hour * 60 + minute) * 60 + second) * 100 + hundredths;
    enginePowerOn(script);
    return getCurrentTime();
}

TEST(Clock, StampCountsTheHours) {
    // 34 minutes 56.78 seconds are 2096 * 100 + 78 = 209678 hundredths.
    EXPECT_EQ(stampAt(12, 34, 56, 78), 12 * 360000 + 209678);
    EXPECT_EQ(stampAt(13, 34, 56, 78), 13 * 360000 + 209678);
    EXPECT_EQ(stampAt(7, 59, 59, 99), 7 * 360000 + 359999);
    EXPECT_EQ(stampAt(8, 0, 0, 0), 8 * 360000);
    EXPECT_EQ(stampAt(23, 59, 59, 99), 8639999);
    EXPECT_EQ(stampAt(0, 0, 0, 0), 0);
}

TEST(Clock, ElapsedGetsItsDayBackAndIsNeverZero) {
    EXPECT_EQ(elapsedHundredths(stampAt(12, 59, 59, 0), stampAt(13, 0, 1, 0)), 200);
    EXPECT_EQ(elapsedHundredths(stampAt(12, 0, 0, 0), stampAt(14, 30, 0, 0)), 900000);
    // 100 - 8639900 is negative, so a day of 8640000 is added, which gives 200.
    EXPECT_EQ(elapsedHundredths(stampAt(23, 59, 59, 0), stampAt(0, 0, 1, 0)), 200) << "across midnight";
    EXPECT_EQ(elapsedHundredths(stampAt(23, 0, 0, 0), stampAt(22, 59, 59, 99)), 8639999);
    EXPECT_EQ(elapsedHundredths(1000, 1250), 250);
    // Equal stamps count as 1, which keeps a rate divided by the elapsed time defined.
    EXPECT_EQ(elapsedHundredths(500, 500), 1);
}

}  // namespace
