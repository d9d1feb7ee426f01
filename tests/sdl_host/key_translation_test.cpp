// The window's key translation without a window: SDL key and text events as
// X11 delivers them for a key press, into the BIOS buffer.
#include "host/sdl/sdl_events.h"
#include "host/sdl/sdl_key_queue.h"
#include "host/sdl/sdl_keys.h"
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// SDL's scancodes are the keyboard's USB usages, which the key table uses.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_KP_0 == 0x62 && SDL_SCANCODE_RALT == 0xE6);

struct press_T {
    SDL_Scancode key;
    Uint16 mod;
    const char* text;            // the text SDL sends after the press, or nullptr
    std::vector<word> expected;  // scan code << 8 | character
};

bool everyKey(byte, byte, bool) { return true; }

std::vector<word> typedBy(const press_T& press) {
    powerOn({});
    SDL_KeyboardEvent event = {};
    event.type = SDL_KEYDOWN;
    event.state = SDL_PRESSED;
    event.keysym.scancode = press.key;
    event.keysym.mod = press.mod;
    typeKeyDown(event);
    if (press.text != nullptr) typeText(press.text);
    deliverKeystrokes(false, everyKey);
    std::vector<word> keystrokes;
    while (keystrokesWaiting() > 0) keystrokes.push_back(biosReadKeystroke());
    return keystrokes;
}

TEST(WindowKeys, KeyPressesBecomeBiosKeystrokes) {
    const press_T presses[] = {
        // Printable keys: the layout's character with the key's US scan code.
        {SDL_SCANCODE_A, 0, "a", {0x1E61}},
        {SDL_SCANCODE_A, KMOD_LSHIFT, "A", {0x1E41}},
        {SDL_SCANCODE_Y, 0, "z", {0x157A}},          // a German layout's Z
        {SDL_SCANCODE_Q, KMOD_MODE, "@", {0x1040}},  // AltGr types the layout's character
        {SDL_SCANCODE_E, 0, "\xC3\xA9", {}},         // beyond ASCII: no keystroke
        {SDL_SCANCODE_SPACE, 0, " ", {0x3920}},
        {SDL_SCANCODE_KP_PLUS, KMOD_NUM, "+", {0x4E2B}},
        {SDL_SCANCODE_KP_7, KMOD_NUM, "7", {0x4737}},
        // Ctrl and Alt forms: the table's, and the text X sends for Alt is dropped.
        {SDL_SCANCODE_A, KMOD_LCTRL, nullptr, {0x1E01}},
        {SDL_SCANCODE_Z, KMOD_RCTRL, nullptr, {0x2C1A}},
        {SDL_SCANCODE_Z, KMOD_RCTRL | KMOD_LSHIFT, nullptr, {0x1519}},  // redo, as Ctrl+Y
        {SDL_SCANCODE_A, KMOD_LALT, "a", {0x1E00}},
        {SDL_SCANCODE_X, KMOD_RALT, "x", {0x2D00}},
        {SDL_SCANCODE_1, KMOD_LALT, "1", {0x7800}},
        {SDL_SCANCODE_0, KMOD_LALT, "0", {0x8100}},
        // Keys that type no text.
        {SDL_SCANCODE_ESCAPE, 0, nullptr, {0x011B}},
        {SDL_SCANCODE_RETURN, 0, nullptr, {0x1C0D}},
        {SDL_SCANCODE_KP_ENTER, 0, nullptr, {0x1C0D}},
        {SDL_SCANCODE_BACKSPACE, 0, nullptr, {0x0E08}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr, {0x0F00}},
        {SDL_SCANCODE_HOME, 0, nullptr, {0x4700}},
        {SDL_SCANCODE_END, KMOD_NUM, nullptr, {0x4F00}},
        {SDL_SCANCODE_PAGEUP, 0, nullptr, {0x4900}},
        {SDL_SCANCODE_PAGEDOWN, 0, nullptr, {0x5100}},
        {SDL_SCANCODE_INSERT, 0, nullptr, {0x5200}},
        {SDL_SCANCODE_DELETE, 0, nullptr, {0x5300}},
        {SDL_SCANCODE_F1, 0, nullptr, {0x3B00}},
        {SDL_SCANCODE_F10, KMOD_LALT, nullptr, {0x7100}},
        {SDL_SCANCODE_F12, 0, nullptr, {0x8600}},
        {SDL_SCANCODE_F2, KMOD_LSHIFT, nullptr, {0x5500}},
        // The keypad with Num Lock off, and Shift undoing Num Lock.
        {SDL_SCANCODE_KP_7, 0, nullptr, {0x4700}},
        {SDL_SCANCODE_KP_8, 0, nullptr, {0x4800}},
        {SDL_SCANCODE_KP_5, 0, nullptr, {0x4C00}},
        {SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, nullptr, {0x4700}},
        // Modifiers alone type nothing; a key the PC lacks keeps its text.
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nullptr, {}},
        {SDL_SCANCODE_CAPSLOCK, KMOD_CAPS, nullptr, {}},
        {SDL_SCANCODE_APPLICATION, 0, "x", {0x0078}},
    };
    for (const press_T& press : presses) {
        EXPECT_EQ(typedBy(press), press.expected)
            << SDL_GetScancodeName(press.key) << " mod " << press.mod << " text "
            << (press.text != nullptr ? press.text : "(none)");
    }
}

TEST(WindowKeys, TextAfterATypedKeyPressGoesBackToTheLayout) {
    powerOn({});
    SDL_KeyboardEvent alt_a = {};
    alt_a.keysym.scancode = SDL_SCANCODE_A;
    alt_a.keysym.mod = KMOD_LALT;
    typeKeyDown(alt_a);
    typeText("a");
    SDL_KeyboardEvent b = {};
    b.keysym.scancode = SDL_SCANCODE_B;
    typeKeyDown(b);
    typeText("b");
    deliverKeystrokes(false, everyKey);
    ASSERT_EQ(keystrokesWaiting(), 2);
    EXPECT_EQ(biosReadKeystroke(), 0x1E00);
    EXPECT_EQ(biosReadKeystroke(), 0x3062);
}

// The screenshot key is the chord's key with exactly its modifiers, either
// side of each, whatever lock keys are on.
TEST(WindowKeys, TheScreenshotKeyIsItsChordExactly) {
    struct case_T {
        const char* chord;
        SDL_Scancode key;
        Uint16 mod;
        bool screenshot;
    };
    const case_T cases[] = {
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, true},
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_NUM | KMOD_CAPS | KMOD_SCROLL | KMOD_MODE, true},
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL, false},
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_RSHIFT, false},
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, false},
        {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_LGUI, false},
        {"KeyP", SDL_SCANCODE_P, KMOD_NONE, true},
        {"KeyP", SDL_SCANCODE_P, KMOD_CAPS, true},
        {"KeyP", SDL_SCANCODE_P, KMOD_LCTRL, false},
        {"KeyP", SDL_SCANCODE_P, KMOD_RCTRL | KMOD_NUM, false},
        {"KeyP", SDL_SCANCODE_O, KMOD_NONE, false},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_LCTRL, true},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_RCTRL | KMOD_NUM, true},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_LCTRL | KMOD_RCTRL, true},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_NONE, false},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_LCTRL | KMOD_LSHIFT, false},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_LCTRL | KMOD_RALT, false},
        {"Ctrl+F12", SDL_SCANCODE_F12, KMOD_LCTRL | KMOD_RGUI, false},
        {"Ctrl+Alt+Shift+KeyS", SDL_SCANCODE_S, KMOD_RCTRL | KMOD_LALT | KMOD_RSHIFT, true},
        {"Ctrl+Alt+Shift+KeyS", SDL_SCANCODE_S, KMOD_RCTRL | KMOD_LALT, false},
    };
    for (const case_T& c : cases) {
        key_chord_T chord;
        ASSERT_TRUE(readKeyChord(c.chord, chord)) << c.chord;
        setScreenshotKey(chord);
        SDL_Keysym key = {};
        key.scancode = c.key;
        key.mod = c.mod;
        EXPECT_EQ(isScreenshotKey(key), c.screenshot)
            << c.chord << ": " << SDL_GetScancodeName(c.key) << " mod " << c.mod;
    }
    setScreenshotKey(key_chord_T{});
}

}  // namespace
