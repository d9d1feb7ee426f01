/*
 * Pushes keystrokes into the type-ahead buffer and checks how readKey, getKey and pressedKey take
 * them out. For a keystroke with character 0, readKey first returns the 0 and keeps the scan code
 * in SCAN_CODE for the next call; getKey joins the two as 256 plus the second value. That pending
 * code outlives a call, so the fixture powers the engine on before a test and resets it
 * afterwards.
 */
#include "platform/keyboard.h"
#include "tests/support/engine_reset.h"

#include <gtest/gtest.h>

namespace {

class Keyboard : public testing::Test {
protected:
    void SetUp() override { enginePowerOn({}); }
    void TearDown() override { resetEngine(); }
};

TEST_F(Keyboard, KeyCodes) {
    struct case_T {
        byte character, scan_code;
        int16 key_code;
    };
    // A plain character is its own key code, whatever its scan code; (0, 0x3B) becomes 256 + 59 =
    // 315.
    const case_T cases[] = {
        {'a', 0x1E, 97},       {27, 0x01, _ESC_KEY}, {13, 0x1C, 13}, {0, 0x48, _UP_KEY}, {0, 0x4B, _LEFT_KEY},
        {0, 0x4D, _RIGHT_KEY}, {0, 0x50, _DOWN_KEY}, {0, 0x3B, 315}, {'+', 0x4E, 43},
    };
    for (const case_T& c : cases) {
        pushKeystroke(c.character, c.scan_code);
        EXPECT_EQ(getKey(), c.key_code);
        EXPECT_EQ(SCAN_CODE, 0);
    }
}

TEST_F(Keyboard, GetKeyTakesTheOldestAndDrainsTheRest) {
    for (int i = 0; i < 3; i++) pushKeystroke(0, 0x48);
    pushKeystroke('x', 0x2D);
    EXPECT_EQ(getKey(), _UP_KEY);
    EXPECT_FALSE(pressedKey());
    EXPECT_EQ(SCAN_CODE, 0);
}

TEST_F(Keyboard, PendingScanCodeIsHandedOutWithoutAskingTheBios) {
    pushKeystroke(0, 0x4D);
    pushKeystroke('q', 0x10);
    EXPECT_EQ(readKey(), 0);
    const unsigned long checks = keystrokeChecks();
    EXPECT_EQ(readKey(), 0x4D);
    EXPECT_EQ(keystrokeChecks(), checks);
    EXPECT_EQ(keystrokesWaiting(), 1);
}

TEST_F(Keyboard, PressedKeyRemovesNothing) {
    pushKeystroke('a', 0x1E);
    EXPECT_TRUE(pressedKey());
    EXPECT_TRUE(pressedKey());
    EXPECT_EQ(keystrokesWaiting(), 1);
}

TEST_F(Keyboard, AllZeroKeystrokeLeavesNothingPending) {
    // (0, 0): its second read finds no pending scan code and reads the next keystroke.
    pushKeystroke(0, 0);
    pushKeystroke('b', 0x30);
    EXPECT_EQ(getKey(), 256 + 'b');
    pushKeystroke(0, 0);
    pushKeystroke(0, 0x48);
    // The second read returns the character 0 of the next keystroke, hence 256 + 0.
    EXPECT_EQ(getKey(), 256);
    EXPECT_EQ(SCAN_CODE, 0x48) << "the extended keystroke's scan code stays pending";
}

TEST_F(Keyboard, TypeAheadHoldsFifteenKeystrokes) {
    for (int i = 0; i < TYPE_AHEAD_SIZE; i++) EXPECT_TRUE(pushKeystroke('a', 0x1E));
    EXPECT_FALSE(pushKeystroke('b', 0x30)) << "the sixteenth is dropped";
    EXPECT_EQ(keystrokesWaiting(), TYPE_AHEAD_SIZE);
    // The scan code 0x1E is the high byte and the character 0x61 the low one.
    EXPECT_EQ(biosReadKeystroke(), 0x1E61);
}

}  // namespace
