// Real keys into BIOS keystrokes, through one table keyed by the physical
// key. A scan code names a key position of the US keyboard, whatever the
// user's layout; the character is the one the layout typed, which SDL hands
// over as text after the key press. Keys that type no text (Escape, Enter,
// the arrows, the function keys) give their character at the press itself,
// so no key is ever pushed twice.
#include "host/sdl/sdl_keys.h"

#include "host/sdl/sdl_key_queue.h"

namespace {

enum TKeyKind {
    Ekey_text,    // the character arrives as text
    Ekey_own,     // the table's character, pushed at the press
    Ekey_numpad,  // text with Num Lock; without, an arrow: character 0
};

struct key_T {
    SDL_Scancode key;
    byte scan_code;
    byte character;  // for Ekey_own
    TKeyKind kind;
};

constexpr key_T KEYS[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 27, Ekey_own},      {SDL_SCANCODE_RETURN, 0x1C, 13, Ekey_own},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 13, Ekey_own},    {SDL_SCANCODE_TAB, 0x0F, 9, Ekey_own},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 8, Ekey_own},    {SDL_SCANCODE_UP, 0x48, 0, Ekey_own},
    {SDL_SCANCODE_LEFT, 0x4B, 0, Ekey_own},         {SDL_SCANCODE_RIGHT, 0x4D, 0, Ekey_own},
    {SDL_SCANCODE_DOWN, 0x50, 0, Ekey_own},         {SDL_SCANCODE_F1, 0x3B, 0, Ekey_own},
    {SDL_SCANCODE_F2, 0x3C, 0, Ekey_own},           {SDL_SCANCODE_F3, 0x3D, 0, Ekey_own},
    {SDL_SCANCODE_F4, 0x3E, 0, Ekey_own},           {SDL_SCANCODE_F5, 0x3F, 0, Ekey_own},
    {SDL_SCANCODE_F6, 0x40, 0, Ekey_own},           {SDL_SCANCODE_F7, 0x41, 0, Ekey_own},
    {SDL_SCANCODE_F8, 0x42, 0, Ekey_own},           {SDL_SCANCODE_F9, 0x43, 0, Ekey_own},
    {SDL_SCANCODE_F10, 0x44, 0, Ekey_own},          {SDL_SCANCODE_KP_8, 0x48, 0, Ekey_numpad},
    {SDL_SCANCODE_KP_4, 0x4B, 0, Ekey_numpad},      {SDL_SCANCODE_KP_6, 0x4D, 0, Ekey_numpad},
    {SDL_SCANCODE_KP_2, 0x50, 0, Ekey_numpad},      {SDL_SCANCODE_SPACE, 0x39, 0, Ekey_text},
    {SDL_SCANCODE_1, 0x02, 0, Ekey_text},           {SDL_SCANCODE_2, 0x03, 0, Ekey_text},
    {SDL_SCANCODE_3, 0x04, 0, Ekey_text},           {SDL_SCANCODE_4, 0x05, 0, Ekey_text},
    {SDL_SCANCODE_5, 0x06, 0, Ekey_text},           {SDL_SCANCODE_6, 0x07, 0, Ekey_text},
    {SDL_SCANCODE_7, 0x08, 0, Ekey_text},           {SDL_SCANCODE_8, 0x09, 0, Ekey_text},
    {SDL_SCANCODE_9, 0x0A, 0, Ekey_text},           {SDL_SCANCODE_0, 0x0B, 0, Ekey_text},
    {SDL_SCANCODE_MINUS, 0x0C, 0, Ekey_text},       {SDL_SCANCODE_EQUALS, 0x0D, 0, Ekey_text},
    {SDL_SCANCODE_Q, 0x10, 0, Ekey_text},           {SDL_SCANCODE_W, 0x11, 0, Ekey_text},
    {SDL_SCANCODE_E, 0x12, 0, Ekey_text},           {SDL_SCANCODE_R, 0x13, 0, Ekey_text},
    {SDL_SCANCODE_T, 0x14, 0, Ekey_text},           {SDL_SCANCODE_Y, 0x15, 0, Ekey_text},
    {SDL_SCANCODE_U, 0x16, 0, Ekey_text},           {SDL_SCANCODE_I, 0x17, 0, Ekey_text},
    {SDL_SCANCODE_O, 0x18, 0, Ekey_text},           {SDL_SCANCODE_P, 0x19, 0, Ekey_text},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0, Ekey_text}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0, Ekey_text},
    {SDL_SCANCODE_A, 0x1E, 0, Ekey_text},           {SDL_SCANCODE_S, 0x1F, 0, Ekey_text},
    {SDL_SCANCODE_D, 0x20, 0, Ekey_text},           {SDL_SCANCODE_F, 0x21, 0, Ekey_text},
    {SDL_SCANCODE_G, 0x22, 0, Ekey_text},           {SDL_SCANCODE_H, 0x23, 0, Ekey_text},
    {SDL_SCANCODE_J, 0x24, 0, Ekey_text},           {SDL_SCANCODE_K, 0x25, 0, Ekey_text},
    {SDL_SCANCODE_L, 0x26, 0, Ekey_text},           {SDL_SCANCODE_SEMICOLON, 0x27, 0, Ekey_text},
    {SDL_SCANCODE_APOSTROPHE, 0x28, 0, Ekey_text},  {SDL_SCANCODE_GRAVE, 0x29, 0, Ekey_text},
    {SDL_SCANCODE_BACKSLASH, 0x2B, 0, Ekey_text},   {SDL_SCANCODE_Z, 0x2C, 0, Ekey_text},
    {SDL_SCANCODE_X, 0x2D, 0, Ekey_text},           {SDL_SCANCODE_C, 0x2E, 0, Ekey_text},
    {SDL_SCANCODE_V, 0x2F, 0, Ekey_text},           {SDL_SCANCODE_B, 0x30, 0, Ekey_text},
    {SDL_SCANCODE_N, 0x31, 0, Ekey_text},           {SDL_SCANCODE_M, 0x32, 0, Ekey_text},
    {SDL_SCANCODE_COMMA, 0x33, 0, Ekey_text},       {SDL_SCANCODE_PERIOD, 0x34, 0, Ekey_text},
    {SDL_SCANCODE_SLASH, 0x35, 0, Ekey_text},       {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0, Ekey_text},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0, Ekey_text}, {SDL_SCANCODE_KP_MINUS, 0x4A, 0, Ekey_text},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0, Ekey_text},     {SDL_SCANCODE_KP_DIVIDE, 0x35, 0, Ekey_text},
    {SDL_SCANCODE_KP_7, 0x47, 0, Ekey_text},        {SDL_SCANCODE_KP_9, 0x49, 0, Ekey_text},
    {SDL_SCANCODE_KP_5, 0x4C, 0, Ekey_text},        {SDL_SCANCODE_KP_1, 0x4F, 0, Ekey_text},
    {SDL_SCANCODE_KP_3, 0x51, 0, Ekey_text},        {SDL_SCANCODE_KP_0, 0x52, 0, Ekey_text},
    {SDL_SCANCODE_KP_PERIOD, 0x53, 0, Ekey_text},
};

// The scan code that the next text belongs to: that of the last key pressed.
byte text_scan_code = 0;

const key_T* findKey(SDL_Scancode key) {
    for (const key_T& entry : KEYS) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

}  // namespace

void typeKeyDown(const SDL_KeyboardEvent& key) {
    const key_T* entry = findKey(key.keysym.scancode);
    text_scan_code = entry != nullptr ? entry->scan_code : 0;
    if (entry == nullptr) return;
    const bool num_lock = (key.keysym.mod & KMOD_NUM) != 0;
    if (entry->kind == Ekey_own || (entry->kind == Ekey_numpad && !num_lock)) {
        queueKeystroke(entry->character, entry->scan_code);
    }
}

void typeText(const char* text) {
    // Bytes from 80h up belong to characters beyond ASCII, which no BIOS
    // keystroke of this keyboard carries.
    for (const char* c = text; *c != '\0'; c++) {
        const auto character = static_cast<unsigned char>(*c);
        if (character >= 0x20 && character < 0x7F) queueKeystroke(character, text_scan_code);
    }
}
