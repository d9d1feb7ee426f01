// The keyboard's table. One row a key:
//
//   { usage, code, scan code, lock, plain, Shift, Ctrl, Alt }
//
// usage      the key's number on the USB keyboard page (SDL's scancode)
// code       its KeyboardEvent.code name
// scan code  the key's own scan code, the second byte of each keystroke of
//            most of its forms
// lock       Caps Lock (letters) or Num Lock (keypad numbers) swaps the
//            plain and Shift forms
// forms      the keystroke the BIOS reads in each state, scan code << 8 |
//            character, or NO_KEYSTROKE
//
// For example the A key, {0x04, "KeyA", 0x1E, Elock_caps, 0x1E61, 0x1E41,
// 0x1E01, 0x1E00}, gives 'a' (61h) plain, 'A' with Shift or Caps Lock, ^A
// (01h) with Ctrl and character 0 with scan code 1Eh with Alt.
//
// Keys without a character (arrows, Home, the function keys, every Alt
// form) have character 0; the grey keys give the same keystrokes as their
// keypad twins with Num Lock off. F11, F12, keypad 5 with Num Lock off and
// the Ctrl and Alt forms that arrived with the 101-key keyboard (Ctrl+Up,
// Alt+Home, Alt+[ ...) are read in the form the enhanced read gives them,
// with character 0, so every key press reaches the program. Shift, Ctrl, Alt
// and the lock keys give no keystroke of their own. Alt with a keypad number
// gives nothing: the BIOS uses it to enter a character by its number, which
// this keyboard does not do. Ctrl+Break (Ctrl+Pause, Ctrl+Scroll Lock) gives
// nothing either: the BIOS puts 0000h into the buffer for it, which the
// programs' key reader takes as the first half of an extended key, so the
// picture would stand still until the next key and the two keys after it
// would be misread (an Escape among them ignored).
#include "pc/key_table.h"

#include <array>
#include <cstring>

namespace {

constexpr bios_code_T N = NO_KEYSTROKE;

constexpr bios_code_T form(byte scan_code, byte character) {
    return static_cast<bios_code_T>(scan_code << 8 | character);
}

// A letter: Ctrl gives its place in the alphabet, Alt character 0.
constexpr pc_key_T letter(key_usage_T usage, const char* code, byte scan_code) {
    const byte lower = static_cast<byte>('a' + (usage - 0x04));
    return {usage,
            code,
            scan_code,
            Elock_caps,
            form(scan_code, lower),
            form(scan_code, static_cast<byte>(lower - 0x20)),
            form(scan_code, static_cast<byte>(lower - 0x60)),
            form(scan_code, 0)};
}

// F1 to F10: the Shift, Ctrl and Alt forms are three runs of ten scan codes
// after the plain ones.
constexpr pc_key_T functionKey(key_usage_T usage, const char* code) {
    const byte scan_code = static_cast<byte>(0x3B + (usage - 0x3A));
    return {usage,
            code,
            scan_code,
            Elock_none,
            form(scan_code, 0),
            form(static_cast<byte>(scan_code + 0x19), 0),
            form(static_cast<byte>(scan_code + 0x23), 0),
            form(static_cast<byte>(scan_code + 0x2D), 0)};
}

// No keystroke in any state.
constexpr pc_key_T silent(key_usage_T usage, const char* code, byte scan_code) {
    return {usage, code, scan_code, Elock_none, N, N, N, N};
}

constexpr pc_key_T KEYS[] = {
    letter(0x04, "KeyA", 0x1E),
    letter(0x05, "KeyB", 0x30),
    letter(0x06, "KeyC", 0x2E),
    letter(0x07, "KeyD", 0x20),
    letter(0x08, "KeyE", 0x12),
    letter(0x09, "KeyF", 0x21),
    letter(0x0A, "KeyG", 0x22),
    letter(0x0B, "KeyH", 0x23),
    letter(0x0C, "KeyI", 0x17),
    letter(0x0D, "KeyJ", 0x24),
    letter(0x0E, "KeyK", 0x25),
    letter(0x0F, "KeyL", 0x26),
    letter(0x10, "KeyM", 0x32),
    letter(0x11, "KeyN", 0x31),
    letter(0x12, "KeyO", 0x18),
    letter(0x13, "KeyP", 0x19),
    letter(0x14, "KeyQ", 0x10),
    letter(0x15, "KeyR", 0x13),
    letter(0x16, "KeyS", 0x1F),
    letter(0x17, "KeyT", 0x14),
    letter(0x18, "KeyU", 0x16),
    letter(0x19, "KeyV", 0x2F),
    letter(0x1A, "KeyW", 0x11),
    letter(0x1B, "KeyX", 0x2D),
    letter(0x1C, "KeyY", 0x15),
    letter(0x1D, "KeyZ", 0x2C),
    // The digit row: Ctrl types only on 2 (NUL), 6 (RS) and - (US).
    {0x1E, "Digit1", 0x02, Elock_none, 0x0231, 0x0221, N, 0x7800},
    {0x1F, "Digit2", 0x03, Elock_none, 0x0332, 0x0340, 0x0300, 0x7900},
    {0x20, "Digit3", 0x04, Elock_none, 0x0433, 0x0423, N, 0x7A00},
    {0x21, "Digit4", 0x05, Elock_none, 0x0534, 0x0524, N, 0x7B00},
    {0x22, "Digit5", 0x06, Elock_none, 0x0635, 0x0625, N, 0x7C00},
    {0x23, "Digit6", 0x07, Elock_none, 0x0736, 0x075E, 0x071E, 0x7D00},
    {0x24, "Digit7", 0x08, Elock_none, 0x0837, 0x0826, N, 0x7E00},
    {0x25, "Digit8", 0x09, Elock_none, 0x0938, 0x092A, N, 0x7F00},
    {0x26, "Digit9", 0x0A, Elock_none, 0x0A39, 0x0A28, N, 0x8000},
    {0x27, "Digit0", 0x0B, Elock_none, 0x0B30, 0x0B29, N, 0x8100},
    {0x28, "Enter", 0x1C, Elock_none, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {0x29, "Escape", 0x01, Elock_none, 0x011B, 0x011B, 0x011B, 0x0100},
    {0x2A, "Backspace", 0x0E, Elock_none, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {0x2B, "Tab", 0x0F, Elock_none, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {0x2C, "Space", 0x39, Elock_none, 0x3920, 0x3920, 0x3920, 0x3920},
    {0x2D, "Minus", 0x0C, Elock_none, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {0x2E, "Equal", 0x0D, Elock_none, 0x0D3D, 0x0D2B, N, 0x8300},
    {0x2F, "BracketLeft", 0x1A, Elock_none, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {0x30, "BracketRight", 0x1B, Elock_none, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {0x31, "Backslash", 0x2B, Elock_none, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    {0x33, "Semicolon", 0x27, Elock_none, 0x273B, 0x273A, N, 0x2700},
    {0x34, "Quote", 0x28, Elock_none, 0x2827, 0x2822, N, 0x2800},
    {0x35, "Backquote", 0x29, Elock_none, 0x2960, 0x297E, N, 0x2900},
    {0x36, "Comma", 0x33, Elock_none, 0x332C, 0x333C, N, 0x3300},
    {0x37, "Period", 0x34, Elock_none, 0x342E, 0x343E, N, 0x3400},
    {0x38, "Slash", 0x35, Elock_none, 0x352F, 0x353F, N, 0x3500},
    silent(0x39, "CapsLock", 0x3A),
    functionKey(0x3A, "F1"),
    functionKey(0x3B, "F2"),
    functionKey(0x3C, "F3"),
    functionKey(0x3D, "F4"),
    functionKey(0x3E, "F5"),
    functionKey(0x3F, "F6"),
    functionKey(0x40, "F7"),
    functionKey(0x41, "F8"),
    functionKey(0x42, "F9"),
    functionKey(0x43, "F10"),
    {0x44, "F11", 0x57, Elock_none, 0x8500, 0x8700, 0x8900, 0x8B00},
    {0x45, "F12", 0x58, Elock_none, 0x8600, 0x8800, 0x8A00, 0x8C00},
    // Print Screen prints and Alt+Print Screen is SysRq; only Ctrl types.
    {0x46, "PrintScreen", 0x37, Elock_none, N, N, 0x7200, N},
    {0x47, "ScrollLock", 0x46, Elock_none, N, N, N, N},
    {0x48, "Pause", 0x45, Elock_none, N, N, N, N},
    // The grey keys: Shift and Num Lock leave them alone.
    {0x49, "Insert", 0x52, Elock_none, 0x5200, 0x5200, 0x9200, 0xA200},
    {0x4A, "Home", 0x47, Elock_none, 0x4700, 0x4700, 0x7700, 0x9700},
    {0x4B, "PageUp", 0x49, Elock_none, 0x4900, 0x4900, 0x8400, 0x9900},
    {0x4C, "Delete", 0x53, Elock_none, 0x5300, 0x5300, 0x9300, 0xA300},
    {0x4D, "End", 0x4F, Elock_none, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {0x4E, "PageDown", 0x51, Elock_none, 0x5100, 0x5100, 0x7600, 0xA100},
    {0x4F, "ArrowRight", 0x4D, Elock_none, 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {0x50, "ArrowLeft", 0x4B, Elock_none, 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {0x51, "ArrowDown", 0x50, Elock_none, 0x5000, 0x5000, 0x9100, 0xA000},
    {0x52, "ArrowUp", 0x48, Elock_none, 0x4800, 0x4800, 0x8D00, 0x9800},
    silent(0x53, "NumLock", 0x45),
    // The keypad. Its grey / and Enter read as the main keys do.
    {0x54, "NumpadDivide", 0x35, Elock_none, 0x352F, 0x352F, 0x9500, 0xA400},
    {0x55, "NumpadMultiply", 0x37, Elock_none, 0x372A, 0x372A, 0x9600, 0x3700},
    {0x56, "NumpadSubtract", 0x4A, Elock_none, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {0x57, "NumpadAdd", 0x4E, Elock_none, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {0x58, "NumpadEnter", 0x1C, Elock_none, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
    {0x59, "Numpad1", 0x4F, Elock_num, 0x4F00, 0x4F31, 0x7500, N},
    {0x5A, "Numpad2", 0x50, Elock_num, 0x5000, 0x5032, 0x9100, N},
    {0x5B, "Numpad3", 0x51, Elock_num, 0x5100, 0x5133, 0x7600, N},
    {0x5C, "Numpad4", 0x4B, Elock_num, 0x4B00, 0x4B34, 0x7300, N},
    {0x5D, "Numpad5", 0x4C, Elock_num, 0x4C00, 0x4C35, 0x8F00, N},
    {0x5E, "Numpad6", 0x4D, Elock_num, 0x4D00, 0x4D36, 0x7400, N},
    {0x5F, "Numpad7", 0x47, Elock_num, 0x4700, 0x4737, 0x7700, N},
    {0x60, "Numpad8", 0x48, Elock_num, 0x4800, 0x4838, 0x8D00, N},
    {0x61, "Numpad9", 0x49, Elock_num, 0x4900, 0x4939, 0x8400, N},
    {0x62, "Numpad0", 0x52, Elock_num, 0x5200, 0x5230, 0x9200, N},
    {0x63, "NumpadDecimal", 0x53, Elock_num, 0x5300, 0x532E, 0x9300, N},
    // The 102nd key, left of Z on the keyboards that have it.
    {0x64, "IntlBackslash", 0x56, Elock_none, 0x565C, 0x567C, N, N},
    silent(0xE0, "ControlLeft", 0x1D),
    silent(0xE1, "ShiftLeft", 0x2A),
    silent(0xE2, "AltLeft", 0x38),
    silent(0xE4, "ControlRight", 0x1D),
    silent(0xE5, "ShiftRight", 0x36),
    silent(0xE6, "AltRight", 0x38),
};

constexpr int KEY_COUNT = static_cast<int>(sizeof KEYS / sizeof KEYS[0]);
constexpr byte NOT_A_KEY = 0xFF;
static_assert(KEY_COUNT < NOT_A_KEY, "key indices fit a byte");

// Usage -> place in KEYS, for the window's lookups at every key event.
constexpr std::array<byte, 256> usageIndex() {
    std::array<byte, 256> index{};
    index.fill(NOT_A_KEY);
    for (int i = 0; i < KEY_COUNT; i++) index[KEYS[i].usage] = static_cast<byte>(i);
    return index;
}

constexpr std::array<byte, 256> USAGE_INDEX = usageIndex();

}  // namespace

std::span<const pc_key_T> pcKeys() { return KEYS; }

const pc_key_T* keyByUsage(key_usage_T usage) {
    if (usage >= USAGE_INDEX.size() || USAGE_INDEX[usage] == NOT_A_KEY) return nullptr;
    return &KEYS[USAGE_INDEX[usage]];
}

const pc_key_T* keyByCode(const char* code) {
    if (code == nullptr) return nullptr;
    for (const pc_key_T& key : KEYS) {
        if (std::strcmp(key.code, code) == 0) return &key;
    }
    return nullptr;
}

keystroke_T keystrokeFor(const pc_key_T& key, const shift_state_T& state) {
    bios_code_T code = N;
    if (state.alt) {
        code = key.alt;
    } else if (state.ctrl) {
        code = key.ctrl;
    } else {
        const bool locked =
            (key.lock == Elock_caps && state.caps_lock) || (key.lock == Elock_num && state.num_lock);
        code = state.shift != locked ? key.shift : key.plain;
    }
    if (code == N) return {};
    return {true, static_cast<byte>(code & 0xFF), static_cast<byte>(code >> 8)};
}

keystroke_T hostKeystrokeFor(const pc_key_T& key, const shift_state_T& state) {
    if (std::strcmp(key.code, "KeyZ") == 0 && state.ctrl && state.shift && !state.alt)
        return keystrokeFor(*keyByCode("KeyY"), state);
    return keystrokeFor(key, state);
}

bool characterFromLayout(const pc_key_T& key, const shift_state_T& state) {
    if (state.ctrl || state.alt) return false;
    const keystroke_T keystroke = keystrokeFor(key, state);
    return keystroke.typed && keystroke.character >= 0x20 && keystroke.character < 0x7F;
}
