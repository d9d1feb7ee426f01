// The page's key presses into BIOS keystrokes, through the PC keyboard's
// one table (pc/key_table.h), as the window does: the key by its
// KeyboardEvent.code, its form by the shift state, and a printable
// character as the user's layout typed it (KeyboardEvent.key) with the
// table's scan code. The page runs this between the engine's frames, on its
// one thread, so the keystroke goes straight into the type-ahead buffer.
// The page writes the key's code into a buffer of the module's own and
// then calls webKeyDown, so a press allocates nothing.
#include "pc/key_table.h"
#include "pc/pc.h"

#include <emscripten.h>

namespace {

// The page's modifier bits (page/keys.js).
constexpr int SHIFT = 1;
constexpr int CTRL = 2;
constexpr int ALT = 4;
constexpr int CAPS_LOCK = 8;
constexpr int NUM_LOCK = 16;

char key_code[32];  // KeyboardEvent.code, ASCII, ended by a 0

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* webKeyCode() { return key_code; }

// The key in webKeyCode()'s buffer; `character` is the layout's character
// for the press, 0 when it typed none (or one beyond ASCII). Returns 1 when
// the key is one of the PC keyboard's.
extern "C" EMSCRIPTEN_KEEPALIVE int webKeyDown(int character, int modifiers) {
    key_code[sizeof key_code - 1] = 0;
    const pc_key_T* key = keyByCode(key_code);
    if (key == nullptr) return 0;
    shift_state_T state;
    state.shift = (modifiers & SHIFT) != 0;
    state.ctrl = (modifiers & CTRL) != 0;
    state.alt = (modifiers & ALT) != 0;
    state.caps_lock = (modifiers & CAPS_LOCK) != 0;
    state.num_lock = (modifiers & NUM_LOCK) != 0;
    const keystroke_T keystroke = hostKeystrokeFor(*key, state);
    if (characterFromLayout(*key, state)) {
        if (character >= 0x20 && character < 0x7F)
            pushKeystroke(static_cast<byte>(character), keystroke.scan_code);
    } else if (keystroke.typed) {
        pushKeystroke(keystroke.character, keystroke.scan_code);
    }
    return 1;
}
