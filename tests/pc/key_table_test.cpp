/*
 * Checks which BIOS keystroke each key of the PC's keyboard forms under Shift, Ctrl, Alt, Caps
 * Lock and Num Lock. Most tests go through one helper, which finds a key by its code name, turns
 * the test's modifiers into the keyboard's shift state and packs the resulting keystroke into one
 * word, the scan code in the high byte and the character in the low one. The expected values are
 * written as such words. The last two tests call the functions meant for hosts directly, with the
 * same lookup and shift state.
 */
#include "pc/key_table.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The cases fill this by position, so the order of the fields is part of their meaning: {true,
// false, false, true} is Shift with Caps Lock. Moving a field would change the cases without a
// compile error.
struct mods_T {
    bool shift = false, ctrl = false, alt = false, caps = false, num = false;
};

shift_state_T stateOf(const mods_T& mods) {
    shift_state_T state;
    state.shift = mods.shift;
    state.ctrl = mods.ctrl;
    state.alt = mods.alt;
    state.caps_lock = mods.caps;
    state.num_lock = mods.num;
    return state;
}

// For KeyA alone, scan code 1Eh and character 61h give 1E61h. An unknown code name gives DEADh,
// which no case expects, so a misspelt name fails instead of passing for a key that types nothing.
bios_code_T typed(const char* code, const mods_T& mods = {}) {
    const pc_key_T* key = keyByCode(code);
    if (key == nullptr) return 0xDEAD;
    const keystroke_T keystroke = keystrokeFor(*key, stateOf(mods));
    return keystroke.typed ? static_cast<bios_code_T>(keystroke.scan_code << 8 | keystroke.character)
                           : NO_KEYSTROKE;
}

constexpr mods_T SHIFT{true};
constexpr mods_T CTRL{false, true};
constexpr mods_T ALT{false, false, true};
constexpr mods_T CAPS{false, false, false, true};
constexpr mods_T NUM{false, false, false, false, true};

// insert() reports false for a value already in the set, which catches duplicates. The lookups are
// compared by address: both must return the table's own entry, not an equal copy, and so the loop
// takes each key by reference.
TEST(KeyTable, EveryKeyOnceByUsageAndByCode) {
    std::set<key_usage_T> usages;
    std::set<std::string> codes;
    for (const pc_key_T& key : pcKeys()) {
        EXPECT_TRUE(usages.insert(key.usage).second) << "usage " << key.usage << " twice";
        EXPECT_TRUE(codes.insert(key.code).second) << key.code << " twice";
        EXPECT_EQ(keyByUsage(key.usage), &key) << key.code;
        EXPECT_EQ(keyByCode(key.code), &key) << key.code;
    }
    EXPECT_EQ(keyByUsage(0x65), nullptr) << "the menu key is no key of the PC";
    EXPECT_EQ(keyByUsage(0x1234), nullptr);
    EXPECT_EQ(keyByCode("MetaLeft"), nullptr);
    EXPECT_EQ(keyByCode(nullptr), nullptr);
}

// A character of 0 does not mean that nothing was typed: Ctrl+2 gives 0300h, a real keystroke,
// while Ctrl+5 gives none. The typed flag makes that difference, so the two outcomes have to stay
// apart.
TEST(KeyTable, BiosKeystrokes) {
    struct case_T {
        const char* code;
        mods_T mods;
        bios_code_T keystroke;
    };
    // Modified function keys get scan codes of their own, in runs of ten: F1 to F10 take 54h to
    // 5Dh with Shift, 5Eh to 67h with Ctrl and 68h to 71h with Alt. F11 and F12 lie outside these
    // runs. Some keys share a keystroke, such as Home and Numpad7 without Num Lock, both 4700h, so
    // a keystroke cannot be traced back to one key.
    const case_T cases[] = {
        // Letters, Caps Lock and Shift undoing each other, Ctrl and Alt.
        {"KeyA", {}, 0x1E61},
        {"KeyA", SHIFT, 0x1E41},
        {"KeyA", CAPS, 0x1E41},
        {"KeyA", {true, false, false, true}, 0x1E61},
        {"KeyA", CTRL, 0x1E01},
        {"KeyZ", CTRL, 0x2C1A},
        {"KeyM", CTRL, 0x320D},
        {"KeyQ", ALT, 0x1000},
        {"KeyA", {false, true, true}, 0x1E00},  // Alt comes before Ctrl
        // Digits: Caps Lock leaves them alone; Alt forms 78h..81h.
        {"Digit1", CAPS, 0x0231},
        {"Digit2", SHIFT, 0x0340},
        {"Digit2", CTRL, 0x0300},
        {"Digit6", CTRL, 0x071E},
        {"Digit5", CTRL, NO_KEYSTROKE},
        {"Digit1", ALT, 0x7800},
        {"Digit9", ALT, 0x8000},
        {"Digit0", ALT, 0x8100},
        {"Minus", ALT, 0x8200},
        {"Equal", ALT, 0x8300},
        // Keys with a control character.
        {"Enter", {}, 0x1C0D},
        {"Enter", CTRL, 0x1C0A},
        {"Escape", {}, 0x011B},
        {"Backspace", {}, 0x0E08},
        {"Backspace", CTRL, 0x0E7F},
        {"Tab", {}, 0x0F09},
        {"Tab", SHIFT, 0x0F00},
        {"Space", CTRL, 0x3920},
        // Punctuation.
        {"BracketLeft", CTRL, 0x1A1B},
        {"Backslash", SHIFT, 0x2B7C},
        {"Semicolon", SHIFT, 0x273A},
        {"Quote", {}, 0x2827},
        {"Backquote", SHIFT, 0x297E},
        {"Comma", SHIFT, 0x333C},
        {"Slash", SHIFT, 0x353F},
        // Function keys.
        {"F1", {}, 0x3B00},
        {"F10", {}, 0x4400},
        {"F1", SHIFT, 0x5400},
        {"F10", SHIFT, 0x5D00},
        {"F1", CTRL, 0x5E00},
        {"F10", CTRL, 0x6700},
        {"F1", ALT, 0x6800},
        {"F10", ALT, 0x7100},
        {"F11", {}, 0x8500},
        {"F12", {}, 0x8600},
        {"F12", SHIFT, 0x8800},
        {"F12", CTRL, 0x8A00},
        {"F12", ALT, 0x8C00},
        // The grey keys: Shift and Num Lock change nothing.
        {"Home", {}, 0x4700},
        {"Home", {true, false, false, false, true}, 0x4700},
        {"End", {}, 0x4F00},
        {"PageUp", {}, 0x4900},
        {"PageDown", {}, 0x5100},
        {"Insert", {}, 0x5200},
        {"Delete", NUM, 0x5300},
        {"Home", CTRL, 0x7700},
        {"PageUp", CTRL, 0x8400},
        {"ArrowLeft", CTRL, 0x7300},
        {"ArrowUp", CTRL, 0x8D00},
        {"Home", ALT, 0x9700},
        {"Delete", ALT, 0xA300},
        // The keypad: Num Lock and Shift swap numbers and movement.
        {"Numpad7", {}, 0x4700},
        {"Numpad7", NUM, 0x4737},
        {"Numpad7", SHIFT, 0x4737},
        {"Numpad7", {true, false, false, false, true}, 0x4700},
        {"Numpad8", {}, 0x4800},
        {"Numpad5", {}, 0x4C00},
        {"Numpad0", NUM, 0x5230},
        {"NumpadDecimal", {}, 0x5300},
        {"Numpad7", CTRL, 0x7700},
        {"Numpad7", ALT, NO_KEYSTROKE},
        {"NumpadAdd", {}, 0x4E2B},
        {"NumpadSubtract", CTRL, 0x8E00},
        {"NumpadMultiply", ALT, 0x3700},
        {"NumpadDivide", {}, 0x352F},
        {"NumpadEnter", {}, 0x1C0D},
        {"NumpadEnter", ALT, 0xA600},
        // Keys with no keystroke of their own; Ctrl+Break, whose 0000h would
        // make the programs misread the keys after it.
        {"ShiftLeft", {}, NO_KEYSTROKE},
        {"CapsLock", {}, NO_KEYSTROKE},
        {"PrintScreen", {}, NO_KEYSTROKE},
        {"PrintScreen", CTRL, 0x7200},
        {"Pause", CTRL, NO_KEYSTROKE},
        {"ScrollLock", CTRL, NO_KEYSTROKE},
    };
    // The same code name stands in several cases, so a failure prints all five modifiers to tell
    // which case it was.
    for (const case_T& c : cases) {
        EXPECT_EQ(typed(c.code, c.mods), c.keystroke)
            << c.code << " shift " << c.mods.shift << " ctrl " << c.mods.ctrl << " alt " << c.mods.alt
            << " caps " << c.mods.caps << " num " << c.mods.num;
    }
}

// Takes the scan code from the plain keystroke and requires the other two to keep it. For C the
// plain character is 63h, Ctrl makes it 3, its place in the alphabet, and Alt makes it 0.
TEST(KeyTable, CtrlLettersAreTheAlphabetAndAltLettersTheScanCode) {
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        const std::string code = std::string("Key") + letter;
        const bios_code_T plain = typed(code.c_str());
        EXPECT_EQ(plain & 0xFF, letter - 'A' + 'a') << code;
        EXPECT_EQ(typed(code.c_str(), CTRL), (plain & 0xFF00) | (letter - 'A' + 1)) << code;
        EXPECT_EQ(typed(code.c_str(), ALT), plain & 0xFF00) << code;
    }
}

// Ties the engine's key constants to the table, so that neither can change alone. Tab, Escape and
// Space are known by their character.
TEST(KeyTable, EngineKeyNamesAreTheKeyboards) {
    EXPECT_EQ(typed("Tab"), 0x0F00 | _TAB_KEY);
    EXPECT_EQ(typed("Escape"), 0x0100 | _ESC_KEY);
    EXPECT_EQ(typed("Space"), 0x3900 | _SPACE_KEY);
    // An arrow has no character, so its constant is the scan code added to _SCAN_CODE. The loop
    // below makes sure the character really is 0.
    EXPECT_EQ(_SCAN_CODE + (typed("ArrowUp") >> 8), _UP_KEY);
    EXPECT_EQ(_SCAN_CODE + (typed("ArrowLeft") >> 8), _LEFT_KEY);
    EXPECT_EQ(_SCAN_CODE + (typed("ArrowRight") >> 8), _RIGHT_KEY);
    EXPECT_EQ(_SCAN_CODE + (typed("ArrowDown") >> 8), _DOWN_KEY);
    for (const char* arrow : {"ArrowUp", "ArrowLeft", "ArrowRight", "ArrowDown"})
        EXPECT_EQ(typed(arrow) & 0xFF, 0);
}

// Ctrl+Shift+Z must come out with 15h, the scan code of KeyY, and not only with the character of
// Ctrl+Y. With Alt held as well the exception no longer applies, and Z keeps its own 2C00h.
TEST(KeyTable, HostsTypeCtrlYForCtrlShiftZAndTheTablesKeystrokeForEveryOtherKey) {
    const struct {
        const char* code;
        mods_T mods;
        bios_code_T typed;
    } cases[] = {
        {"KeyZ", {true, true}, 0x1500 | _CTRL_Y_KEY},
        {"KeyZ", CTRL, 0x2C00 | _CTRL_Z_KEY},
        {"KeyY", CTRL, 0x1500 | _CTRL_Y_KEY},
        {"KeyY", {true, true}, 0x1500 | _CTRL_Y_KEY},
        {"KeyZ", SHIFT, 0x2C5A},
        {"KeyZ", {true, true, true}, 0x2C00},  // Alt comes first, as ever
    };
    for (const auto& c : cases) {
        // The lookup is dereferenced unchecked, so each code listed above has to exist in the
        // table.
        const keystroke_T keystroke = hostKeystrokeFor(*keyByCode(c.code), stateOf(c.mods));
        EXPECT_EQ(keystroke.scan_code << 8 | keystroke.character, c.typed) << c.code;
    }
}

// The answer depends on the modifiers as well as the key: Numpad7 takes its character from the
// layout with Num Lock, when it types a digit, but not without, when it is a movement key. Enter,
// Escape and Tab do type characters, but control characters, which are not left to the layout.
TEST(KeyTable, CharacterFromLayoutOnlyForPrintablesWithoutCtrlOrAlt) {
    struct case_T {
        const char* code;
        mods_T mods;
        bool from_layout;
    };
    const case_T cases[] = {
        {"KeyA", {}, true},  {"KeyA", SHIFT, true},    {"KeyA", CTRL, false},   {"KeyA", ALT, false},
        {"Space", {}, true}, {"Digit1", ALT, false},   {"Enter", {}, false},    {"Escape", {}, false},
        {"Tab", {}, false},  {"Numpad7", NUM, true},   {"Numpad7", {}, false},  {"NumpadAdd", {}, true},
        {"F12", {}, false},  {"ShiftLeft", {}, false}, {"Backslash", {}, true}, {"Home", {}, false},
    };
    for (const case_T& c : cases) {
        const pc_key_T* key = keyByCode(c.code);
        // Stops the test at an unknown code name, since the next line dereferences the key.
        ASSERT_NE(key, nullptr) << c.code;
        EXPECT_EQ(characterFromLayout(*key, stateOf(c.mods)), c.from_layout) << c.code;
    }
}

}  // namespace
