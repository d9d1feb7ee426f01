// Real keys into BIOS keystrokes, through the PC keyboard's table, which SDL
// scancodes index directly (both are USB usages). A scan code names a key
// position of the US keyboard, whatever the user's layout. A printable
// character typed without Ctrl or Alt is the one the layout typed, which SDL
// hands over as text after the key press; every other keystroke (Escape,
// Enter, the arrows, the function keys, Ctrl and Alt forms) is the table's,
// pushed at the press, and text that follows such a press is dropped, so no
// key is ever pushed twice.
#include "host/sdl/sdl_keys.h"

#include "host/sdl/sdl_key_queue.h"
#include "pc/key_table.h"

namespace {

// The scan code that the next text belongs to: that of the last key pressed.
byte text_scan_code = 0;
bool text_wanted = true;

// Alt is either Alt key of a US layout; a layout's AltGr (SDL's "mode")
// types the layout's characters and is no Alt of the PC's.
shift_state_T shiftState(Uint16 mod) {
    shift_state_T state;
    state.shift = (mod & KMOD_SHIFT) != 0;
    state.ctrl = (mod & KMOD_CTRL) != 0;
    state.alt = (mod & KMOD_ALT) != 0;
    state.caps_lock = (mod & KMOD_CAPS) != 0;
    state.num_lock = (mod & KMOD_NUM) != 0;
    return state;
}

}  // namespace

void typeKeyDown(const SDL_KeyboardEvent& key) {
    const pc_key_T* entry = keyByUsage(static_cast<key_usage_T>(key.keysym.scancode));
    if (entry == nullptr) {
        text_scan_code = 0;
        text_wanted = true;
        return;
    }
    const shift_state_T state = shiftState(key.keysym.mod);
    const keystroke_T keystroke = hostKeystrokeFor(*entry, state);
    text_scan_code = keystroke.scan_code;
    text_wanted = characterFromLayout(*entry, state);
    if (!text_wanted && keystroke.typed)
        queueKeystroke(keystroke.character, keystroke.scan_code, key.repeat != 0);
}

void keepTextFromProgram() { text_wanted = false; }

void typeText(const char* text) {
    if (!text_wanted) return;
    // Bytes from 80h up belong to characters beyond ASCII, which no BIOS
    // keystroke of this keyboard carries.
    for (const char* c = text; *c != '\0'; c++) {
        const auto character = static_cast<unsigned char>(*c);
        if (character >= 0x20 && character < 0x7F) queueKeystroke(character, text_scan_code);
    }
}
