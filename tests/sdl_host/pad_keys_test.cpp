/*
 * Checks how game pad pushes become keystrokes, with a made-up clock instead of waiting. A test
 * gets its state from keysOf, feeds it padPush, padRelease, padGone and padTick with chosen times,
 * and compares what the state's type callback left in the shared list typed. Because that list is
 * global and keysOf empties it, results must be checked before the next keysOf call. The last test
 * covers the stick threshold function alone, which needs no such state.
 */
#include "host/sdl/sdl_pad_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using std::chrono::milliseconds;

struct typed_T {
    byte character, scan_code;
    bool operator==(const typed_T&) const = default;
};
std::vector<typed_T> typed;

void record(byte character, byte scan_code) { typed.push_back({character, scan_code}); }

// Pushes name keys by USB usage, while typed_T holds PC scan codes. The two ranges overlap: 0x3B
// is F2 here, yet F2 is typed as 0x3C.
constexpr key_usage_T RIGHT = 0x4F, LEFT = 0x50, DOWN = 0x51, ESCAPE = 0x29, DIGIT_1 = 0x1E, F2 = 0x3B;
constexpr key_usage_T KP_DIVIDE = 0x54, KP_MULTIPLY = 0x55, KP_MINUS = 0x56, KP_PLUS = 0x57;
constexpr typed_T T_RIGHT = {0, 0x4D}, T_LEFT = {0, 0x4B}, T_DOWN = {0, 0x50};

const pad_clock_T::time_point T0{};

pad_keys_T keysOf(bool edits) {
    typed.clear();
    pad_keys_T keys;
    keys.type = record;
    keys.edits = edits;
    return keys;
}

// Ticks every 4 ms, as the window's thread does, up to `until`.
void tickUntil(pad_keys_T& keys, milliseconds from, milliseconds until) {
    // Both ends are ticked when they lie a multiple of 4 ms apart, so a following call starts 4 ms
    // later to avoid ticking one moment twice.
    for (milliseconds t = from; t <= until; t += milliseconds(4)) padTick(keys, T0 + t);
}

}  // namespace

TEST(PadKeys, DirectionTypesAtThePushThenRepeatsLikeAKeyboardUntilLetGo) {
    pad_keys_T keys = keysOf(false);
    padPush(keys, {1, 0}, {RIGHT, Epad_direction}, T0);
    EXPECT_EQ(typed, std::vector<typed_T>{T_RIGHT});
    tickUntil(keys, milliseconds(0), milliseconds(496));
    EXPECT_EQ(typed.size(), 1u) << "no repeat before half a second";
    // Two seconds held: the push, the first repeat at 0.5 s, then one every 1/10.9 s.
    tickUntil(keys, milliseconds(500), milliseconds(2000));
    // The push and the repeat at 500 ms make 2. The remaining 1500 ms hold 16 whole intervals of
    // about 91.7 ms, so 18 in all.
    EXPECT_EQ(typed.size(), 2u + 16u);
    EXPECT_EQ(typed.back(), T_RIGHT);
    padRelease(keys, {1, 0});
    tickUntil(keys, milliseconds(2004), milliseconds(4000));
    EXPECT_EQ(typed.size(), 18u);
}

TEST(PadKeys, ALateTickTypesOneRepeatNotABurst) {
    pad_keys_T keys = keysOf(false);
    padPush(keys, {1, 0}, {RIGHT, Epad_direction}, T0);
    padTick(keys, T0 + milliseconds(3000));
    EXPECT_EQ(typed.size(), 2u);
    padTick(keys, T0 + milliseconds(3050));
    EXPECT_EQ(typed.size(), 2u);
    // The next repeat is counted from the late tick, not from the missed schedule: 3000 + 91.7 ms
    // is still ahead at 3050 and past at 3092.
    padTick(keys, T0 + milliseconds(3092));
    EXPECT_EQ(typed.size(), 3u);
}

TEST(PadKeys, OnlyTheLastPushRepeatsAndLettingItGoEndsTheRepeat) {
    pad_keys_T keys = keysOf(false);
    padPush(keys, {1, 0}, {LEFT, Epad_direction}, T0);
    padPush(keys, {1, 1}, {DOWN, Epad_direction}, T0 + milliseconds(100));
    tickUntil(keys, milliseconds(100), milliseconds(600));
    // The second push restarts the half-second delay, so DOWN repeats at 100 + 500 = 600 ms and
    // LEFT, which would have been due at 500, never does.
    EXPECT_EQ(typed, (std::vector<typed_T>{T_LEFT, T_DOWN, T_DOWN}));
    padRelease(keys, {1, 0});  // the older: the newer goes on
    tickUntil(keys, milliseconds(604), milliseconds(700));
    EXPECT_EQ(typed.size(), 4u);
    padRelease(keys, {1, 1});
    padPush(keys, {1, 0}, {LEFT, Epad_direction}, T0 + milliseconds(800));
    padPush(keys, {1, 1}, {DOWN, Epad_direction}, T0 + milliseconds(900));
    padRelease(keys, {1, 1});
    tickUntil(keys, milliseconds(900), milliseconds(3000));
    EXPECT_EQ(typed.size(), 6u) << "the older push still held does not take the repeat over";
}

TEST(PadKeys, UnpluggingAPadEndsItsRepeatOnly) {
    pad_keys_T keys = keysOf(false);
    padPush(keys, {1, 0}, {RIGHT, Epad_direction}, T0);
    padGone(keys, 2);
    tickUntil(keys, milliseconds(0), milliseconds(500));
    EXPECT_EQ(typed.size(), 2u);
    padGone(keys, 1);
    tickUntil(keys, milliseconds(504), milliseconds(2000));
    EXPECT_EQ(typed.size(), 2u);
}

// What each kind of key types in a program that edits and in one that does not.
TEST(PadKeys, CommandsInEitherProgramEditKeysOnlyWhereTheProgramEdits) {
    const pad_key_T keys_pushed[] = {
        {ESCAPE, Epad_command},   {KP_PLUS, Epad_edit}, {KP_MINUS, Epad_edit}, {KP_DIVIDE, Epad_edit},
        {KP_MULTIPLY, Epad_edit}, {F2, Epad_edit},      {DIGIT_1, Epad_tile},
    };
    const std::vector<typed_T> edit_typed = {{27, 0x01},  {'+', 0x4E}, {'-', 0x4A}, {'/', 0x35},
                                             {'*', 0x37}, {0, 0x3C},   {'1', 0x02}};
    for (const bool edits : {false, true}) {
        pad_keys_T keys = keysOf(edits);
        int control = 0;
        // Each key gets a control number of its own, so no push looks like a second push of a
        // control already held.
        for (const pad_key_T& key : keys_pushed) padPush(keys, {1, control++}, key, T0);
        const std::vector<typed_T> expected = edits ? edit_typed : std::vector<typed_T>{{27, 0x01}};
        EXPECT_EQ(typed, expected) << "edits " << edits;
    }
}

TEST(PadKeys, TileKeyCyclesOneToSixAndACommandEndsARepeat) {
    pad_keys_T keys = keysOf(true);
    for (int i = 0; i < 7; i++) padPush(keys, {1, 2}, {DIGIT_1, Epad_tile}, T0);
    std::vector<typed_T> expected;
    // Digit scan codes run one above the digit, so '1' gives 0x02 and '6' gives 0x07; the seventh
    // push wraps to '1'.
    for (const char c : std::string("1234561"))
        expected.push_back({static_cast<byte>(c), static_cast<byte>(c - '0' + 1)});
    EXPECT_EQ(typed, expected);

    pad_keys_T held = keysOf(true);
    padPush(held, {1, 0}, {RIGHT, Epad_direction}, T0);
    padPush(held, {1, 1}, {KP_PLUS, Epad_edit}, T0 + milliseconds(100));
    tickUntil(held, milliseconds(100), milliseconds(2000));
    EXPECT_EQ(typed, (std::vector<typed_T>{T_RIGHT, {'+', 0x4E}}));
}

TEST(PadKeys, StickPushesPastHalfAndLetsGoInTheDeadZone) {
    struct case_T {
        int before, value, expected;
    };
    // The answer depends on the previous direction: 12000 from rest stays 0, while 8001 keeps a
    // push already made. A swing past the opposite threshold, 1 to -20000, reverses at once
    // without a 0 between.
    const case_T cases[] = {
        {0, 0, 0},       {0, 16384, 0},  {0, 16385, 1}, {0, 32767, 1},   {0, -16385, -1},
        {0, -32768, -1}, {1, 8001, 1},   {1, 8000, 0},  {1, -20000, -1}, {-1, -8001, -1},
        {-1, -8000, 0},  {-1, 20000, 1}, {0, 12000, 0}, {0, -12000, 0},
    };
    for (const case_T& c : cases)
        EXPECT_EQ(stickDirection(c.before, c.value), c.expected) << c.before << " " << c.value;
}
