/*
 * Turns pushes of pad controls into keystrokes handed to `keys.type`. What is held between calls
 * lives in the caller's pad_keys_T: a direction push types once and arms the single repeat,
 * padTick types it when due, and a matching release, a lost pad or another push that gets through
 * ends it.
 */
#include "host/sdl/sdl_pad_keys.h"

namespace {

constexpr int TILE_KEYS = 6;

void typeKey(const pad_keys_T& keys, key_usage_T usage) {
    const pc_key_T* key = keyByUsage(usage);
    if (key == nullptr || keys.type == nullptr) return;
    const keystroke_T keystroke = keystrokeFor(*key, shift_state_T{});
    if (keystroke.typed) keys.type(keystroke.character, keystroke.scan_code);
}

}  // namespace

void padPush(pad_keys_T& keys, pad_source_T source, const pad_key_T& key, pad_clock_T::time_point now) {
    switch (key.kind) {
    case Epad_direction:
        typeKey(keys, key.usage);
        keys.repeating = true;
        keys.repeater = source;
        keys.repeated = key.usage;
        keys.next_repeat = now + PAD_REPEAT_DELAY;
        return;
    case Epad_command: break;
    case Epad_edit:
        if (!keys.edits) return;
        break;
    case Epad_tile:
        if (!keys.edits) return;
        // The six usages must be consecutive: with next_tile at 5 this types usage + 5, and the
        // next push starts again at usage.
        typeKey(keys, static_cast<key_usage_T>(key.usage + keys.next_tile));
        keys.next_tile = (keys.next_tile + 1) % TILE_KEYS;
        keys.repeating = false;
        return;
    }
    typeKey(keys, key.usage);
    // A keyboard's repeat ends when another key goes down.
    keys.repeating = false;
}

void padRelease(pad_keys_T& keys, pad_source_T source) {
    if (keys.repeating && keys.repeater == source) keys.repeating = false;
}

void padGone(pad_keys_T& keys, int pad) {
    if (keys.repeating && keys.repeater.pad == pad) keys.repeating = false;
}

void padTick(pad_keys_T& keys, pad_clock_T::time_point now) {
    if (!keys.repeating || now < keys.next_repeat) return;
    typeKey(keys, keys.repeated);
    keys.next_repeat += PAD_REPEAT_INTERVAL;
    // Repeats missed by a late call are dropped, not typed in a burst.
    if (keys.next_repeat <= now) keys.next_repeat = now + PAD_REPEAT_INTERVAL;
}

int stickDirection(int before, int value) {
    // From rest 12000 gives 0; after a 1 it still gives 1, down to 8001.
    if (value > STICK_PUSH || (before > 0 && value > STICK_DEAD_ZONE)) return 1;
    if (value < -STICK_PUSH || (before < 0 && value < -STICK_DEAD_ZONE)) return -1;
    return 0;
}
