#pragma once
// The keys of both programs, the window's own keys and the gamepad's
// controls, as one table: --help, the manual pages (a test holds them to
// it), the window's F1 panel and the web page's key list are made from it.
#include <array>
#include <span>
#include <string>

struct key_help_T {
    const char* keys;  // as the user reads them: "F2", "1 to 6", "Ctrl+Y, Ctrl+Shift+Z"
    const char* what;  // what they do: one sentence, lower case, without its full stop
};

struct help_section_T {
    const char* heading;  // "Keys", "The window's own keys ...", "Gamepad"
    std::span<const key_help_T> rows;
};

struct program_help_T {
    const char* name;                  // "isoview" or "isoedit"
    std::span<const key_help_T> keys;  // the program's own keys
    std::span<const key_help_T> pad;   // what its gamepad's controls type
};

extern const program_help_T ISOVIEW_HELP;
extern const program_help_T ISOEDIT_HELP;
// The keys the window keeps for itself, in both programs, the screenshot
// key named as it is unless the settings choose another (--help and the
// manual pages print these).
extern const std::span<const key_help_T> WINDOW_KEYS;
// The same rows with the screenshot key named `screenshot_key` ("Ctrl+F12"),
// as the window's F1 panel shows them; the rows point into that text.
std::array<key_help_T, 3> windowKeysNaming(const char* screenshot_key);

// What the window's help shows and --help prints, in this order: the
// program's keys, the window's own, the gamepad's.
std::array<help_section_T, 3> windowHelp(const program_help_T& program,
                                         std::span<const key_help_T> window_keys = WINDOW_KEYS);

// Those sections as --help prints them: each heading on a line of its own
// with a colon, its rows indented under it with the keys in a column, the
// lines wrapped before 80 columns; a blank line between sections.
std::string usageKeysText(const program_help_T& program);
