#pragma once
// The PC keyboard: for every key, what the BIOS puts into its type-ahead
// buffer when the key is pressed, plain, with Shift, Ctrl or Alt held, and
// under Caps Lock and Num Lock. Every host looks its keys up here (the
// window by the key's USB usage, which is SDL's scancode; the web page by
// KeyboardEvent.code), so a key gives the same keystroke everywhere.
#include "base/types.h"

#include <span>

// A key position's number on the USB keyboard page (HID usage page 07h).
using key_usage_T = word;

// Which lock swaps a key's plain and Shift forms.
enum TKeyLock {
    Elock_none,
    Elock_caps,  // letters
    Elock_num,   // the keypad's number keys: plain is their Num Lock off form
};

// A keystroke as INT 16h function 00h reads it: scan code in the high byte,
// character in the low byte, the way the BIOS documents them (1E61h: 'a').
using bios_code_T = word;
constexpr bios_code_T NO_KEYSTROKE = 0xFFFF;  // the key gives nothing in that state

struct pc_key_T {
    key_usage_T usage;
    const char* code;  // KeyboardEvent.code
    byte scan_code;    // the key's own scan code (the 0E0h prefix of the grey keys left off)
    TKeyLock lock;
    bios_code_T plain, shift, ctrl, alt;
};

struct shift_state_T {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool caps_lock = false;
    bool num_lock = false;
};

struct keystroke_T {
    bool typed = false;  // false: no keystroke
    byte character = 0;
    byte scan_code = 0;
};

// The whole keyboard, one entry a key.
std::span<const pc_key_T> pcKeys();

// The key at a USB usage or of a KeyboardEvent.code; nullptr for a key the
// PC keyboard does not have.
const pc_key_T* keyByUsage(key_usage_T usage);
const pc_key_T* keyByCode(const char* code);

// What the key gives in this shift state. Alt comes before Ctrl and Ctrl
// before Shift, as in the BIOS; a lock swaps plain and Shift for its keys.
keystroke_T keystrokeFor(const pc_key_T& key, const shift_state_T& state);

// What a host types for the key in this state: keystrokeFor's keystroke,
// but for Ctrl+Shift+Z, which desktop editors read as redo and which the
// BIOS cannot tell from Ctrl+Z (both are 2C1Ah): the host types Ctrl+Y's
// keystroke (1519h) for it, so isoedit's redo has the key people know.
// isoview takes either as any other key.
keystroke_T hostKeystrokeFor(const pc_key_T& key, const shift_state_T& state);

// True when the keystroke in this state is a printable character (20h to
// 7Eh) typed without Ctrl or Alt. Its character is then the one the user's
// keyboard layout types (a host's text input), with the table's scan code;
// every other keystroke is the table's own, taken at the press.
bool characterFromLayout(const pc_key_T& key, const shift_state_T& state);
