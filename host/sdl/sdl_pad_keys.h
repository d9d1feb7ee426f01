#pragma once
// What gamepads type. Each control of a pad stands for one key of the PC
// keyboard and types that key's keystroke, plain, exactly as the key would,
// once for each push. The directions go on typing while held, at the pace
// of a PC keyboard's own repeat: a first repeat after half a second, then
// about eleven a second. As on a keyboard only the last direction pushed
// repeats, and letting it go ends the repeat even when an older one is
// still held.
#include "pc/key_table.h"

#include <chrono>

using pad_clock_T = std::chrono::steady_clock;

constexpr auto PAD_REPEAT_DELAY = std::chrono::milliseconds(500);
constexpr auto PAD_REPEAT_INTERVAL = std::chrono::microseconds(91743);  // 10.9 a second

enum TPadKind {
    Epad_direction,  // repeats while held
    Epad_command,    // once a push
    Epad_edit,       // once a push, in a program that edits
    Epad_tile,       // in a program that edits: the next of the six keys from `usage` on, 1 after 6
};

struct pad_key_T {
    key_usage_T usage;
    TPadKind kind;
};

// One control of one pad: the pad's own number and the control's.
struct pad_source_T {
    int pad = -1;
    int control = -1;
    bool operator==(const pad_source_T&) const = default;
};

using pad_typist_T = void (*)(byte character, byte scan_code);

struct pad_keys_T {
    pad_typist_T type = nullptr;  // where keystrokes go
    bool edits = false;           // the program edits: Epad_edit and Epad_tile type
    int next_tile = 0;            // Epad_tile: which of the six keys comes next
    bool repeating = false;
    pad_source_T repeater;  // the source of the repeating key, when repeating
    key_usage_T repeated = 0;
    pad_clock_T::time_point next_repeat;
};

// A control was pushed, or let go (any key it holds ends).
void padPush(pad_keys_T& keys, pad_source_T source, const pad_key_T& key, pad_clock_T::time_point now);
void padRelease(pad_keys_T& keys, pad_source_T source);
// Every control of the pad lets go.
void padGone(pad_keys_T& keys, int pad);
// Types the repeat that is due, one at most however late the call.
void padTick(pad_keys_T& keys, pad_clock_T::time_point now);

// Which way a stick axis points, -1, 0 or 1, from its value (-32768 to
// 32767) and the way it pointed before. A push needs more than half the
// travel; it lasts until the stick comes back into the dead zone around
// the middle, so a stick held near the edge of a push does not flutter.
constexpr int STICK_PUSH = 16384;
constexpr int STICK_DEAD_ZONE = 8000;
int stickDirection(int before, int value);
