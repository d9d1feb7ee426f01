// The table itself. The tiles' row names the ground kinds as the shipped
// art has them (world/tile_names.h), put together when the program is built.
#include "host/help/help_table.h"

#include "world/tile_names.h"

#include <cstddef>

namespace {

// Holds the key help as constant arrays and hands it out as spans, without copying the text. Each
// program's help pairs its own keys with its gamepad rows, and windowHelp sets the window's keys
// between them. windowKeysNaming makes a changed copy of the window's rows, which a caller can
// pass to windowHelp in place of the fixed ones.
constexpr std::size_t TILE_ROW_SIZE = 128;

// The array starts as all zeros, and the text must stay under 128 characters so that a zero is
// left to end it. Running past the end stops the build, since this is evaluated while compiling.
constexpr std::array<char, TILE_ROW_SIZE> tileRow() {
    std::array<char, TILE_ROW_SIZE> text{};
    std::size_t used = 0;
    const auto put = [&](const char* piece) {
        while (*piece != '\0') text[used++] = *piece++;
    };
    put("set the ground under you:");
    for (int i = 0; i < GROUND_KINDS; i++) {
        put(i == 0 ? " " : ", ");
        // Gives one digit for each kind, so it holds for nine kinds at most; a tenth would print
        // as a colon. The "1 to 6" in ISOEDIT_KEYS is written by hand and must agree with
        // GROUND_KINDS.
        text[used++] = static_cast<char>('1' + i);
        put(" ");
        put(GROUND_NAMES[i]);
    }
    return text;
}

// A named constant, because the help row keeps only a pointer into it.
constexpr std::array<char, TILE_ROW_SIZE> TILE_ROW = tileRow();

constexpr const char* WALK = "walk one cell, climbing at most two height units";

constexpr key_help_T ISOVIEW_KEYS[] = {
    {"arrow keys", WALK},
    {"Escape", "end the program; the video settings and the frame rate go to standard output"},
};

constexpr key_help_T ISOEDIT_KEYS[] = {
    {"arrow keys", WALK},
    {"1 to 6", TILE_ROW.data()},
    {"+ and -", "raise and lower the ground under you, from 0 to 4"},
    {"/ and *", "narrow and widen the view, in four steps"},
    {"F2", "save the map to MAP.DAT, keeping the one before as MAP.BAK"},
    {"Ctrl+Z", "undo the last change of a tile or a height"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo the last change undone"},
    {"Escape",
     "end the program (with changes not saved, press it twice); the video settings and the frame rate go "
     "to standard output"},
};

constexpr key_help_T WINDOW_KEY_ROWS[] = {
    {"F1", "show and hide these keys over the picture"},
    {"Alt+Enter, F11", "switch fullscreen on and off"},
    {"Print Screen",
     "save the picture as a PNG in your pictures folder (the settings file's screenshot_key can choose "
     "another key)"},
};
// The index of the Print Screen row above; it must change if the rows are reordered.
constexpr std::size_t SCREENSHOT_ROW = 2;

constexpr key_help_T ISOVIEW_PAD[] = {
    {"d-pad, left stick", "walk, as the arrow keys do"},
    {"Start, Back", "end, as Escape does"},
};

constexpr key_help_T ISOEDIT_PAD[] = {
    {"d-pad, left stick", "walk, as the arrow keys do"},
    {"Y and A", "raise and lower the ground, as + and - do"},
    {"shoulders", "narrow (left) and widen (right) the view, as / and * do"},
    {"X", "the next tile, as 1 to 6 do in turn"},
    {"B", "save, as F2 does"},
    {"Start, Back", "end, as Escape does"},
};

}  // namespace

const program_help_T ISOVIEW_HELP = {"isoview", ISOVIEW_KEYS, ISOVIEW_PAD};
const program_help_T ISOEDIT_HELP = {"isoedit", ISOEDIT_KEYS, ISOEDIT_PAD};
const std::span<const key_help_T> WINDOW_KEYS = WINDOW_KEY_ROWS;

// Works on a copy, so WINDOW_KEY_ROWS keeps its own name for the key. The 3 must match the number
// of rows there, or this does not compile.
std::array<key_help_T, 3> windowKeysNaming(const char* screenshot_key) {
    std::array<key_help_T, 3> rows = std::to_array(WINDOW_KEY_ROWS);
    rows[SCREENSHOT_ROW].keys = screenshot_key;
    return rows;
}

// The sections only point at the rows. Keep the array from windowKeysNaming in a variable for as
// long as the sections are used.
std::array<help_section_T, 3> windowHelp(const program_help_T& program,
                                         std::span<const key_help_T> window_keys) {
    return {{{"Keys", program.keys},
             {"The window's own keys (they never reach the program)", window_keys},
             {"Gamepad", program.pad}}};
}
