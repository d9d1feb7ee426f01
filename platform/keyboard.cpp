// Key codes from BIOS keystrokes: a keystroke with a character gives its
// character code; one without (character byte 0) gives 256 + its scan code,
// handed out in two reads with the scan code pending in SCAN_CODE.
#include "platform/keyboard.h"

#include "pc/pc.h"

byte SCAN_CODE = 0;

boolean pressedKey() { return biosKeystrokeWaiting() ? 1 : 0; }

byte readKey() {
    if (SCAN_CODE != 0) {
        const byte pending = SCAN_CODE;
        SCAN_CODE = 0;
        return pending;
    }
    while (!biosKeystrokeWaiting()) {
    }
    const word keystroke = biosReadKeystroke();
    const byte character = static_cast<byte>(keystroke & 0xFF);
    if (character == 0) SCAN_CODE = static_cast<byte>(keystroke >> 8);
    return character;
}

int16 getKey() {
    const byte c = readKey();
    const int16 key_code = c != 0 ? c : static_cast<int16>(_SCAN_CODE + readKey());
    // Throw away whatever was typed ahead, so a repeating key never makes
    // the persons lag behind the keyboard.
    while (pressedKey()) {
        if (readKey() == 0) readKey();
    }
    return key_code;
}
