// The BIOS type-ahead buffer: a ring of 15 keystrokes, each a character
// byte and a scan code byte. A keystroke that finds the ring full is dropped,
// as the BIOS drops it (and beeps).
#include "pc/internal.h"
#include "pc/pc.h"

namespace {
word ring[TYPE_AHEAD_SIZE];
int head = 0;  // oldest keystroke
int count = 0;
unsigned long checks = 0;
typed_keystroke_T held_by = nullptr;  // a recording plays the keyboard
}  // namespace

bool biosKeystrokeWaiting() {
    checks++;
    callKeystrokeHook();
    return count > 0;
}

word biosReadKeystroke() {
    while (count == 0) callKeystrokeHook();  // the BIOS waits for a key
    const word keystroke = ring[head];
    head = (head + 1) % TYPE_AHEAD_SIZE;
    count--;
    notifyKeystrokeRead(keystroke);
    return keystroke;
}

bool pushKeystroke(byte character, byte scan_code, typed_by_T by) {
    if (held_by != nullptr) {
        held_by(character, scan_code, by);
        return true;
    }
    return playKeystroke(character, scan_code);
}

void holdKeyboard(typed_keystroke_T typed) { held_by = typed; }

bool keyboardHeld() { return held_by != nullptr; }

bool playKeystroke(byte character, byte scan_code) {
    if (count == TYPE_AHEAD_SIZE) return false;
    ring[(head + count) % TYPE_AHEAD_SIZE] = static_cast<word>(scan_code << 8 | character);
    count++;
    return true;
}

void clearKeystrokes() {
    head = 0;
    count = 0;
}

int keystrokesWaiting() { return count; }
unsigned long keystrokeChecks() { return checks; }

void resetKeyboardChecks() {
    checks = 0;
    held_by = nullptr;
}
