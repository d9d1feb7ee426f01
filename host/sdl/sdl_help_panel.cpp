// Laid out in two passes: every piece of text is rendered first, so the
// keys' column and the panel's height are known before the box is made.
#include "host/sdl/sdl_help_panel.h"

#include "host/sdl/sdl_font.h"
#include "host/sdl/sdl_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// At scale 1.
constexpr int TITLE_PIXELS = 14;
constexpr int TEXT_PIXELS = 12;
constexpr int PAD = 10;
constexpr int COLUMN_GAP = 12;
constexpr int SECTION_GAP = 6;
constexpr int ROW_GAP = 1;
constexpr int EDGE = 1;
constexpr int WIDEST = 624;
constexpr int WIDEST_KEYS = 118;  // keys wider than this wrap in their column

// The alpha of 232 out of 255 lets the picture show faintly through the panel, which the overlay
// draws with blending.
constexpr SDL_Color FILL = {10, 12, 20, 232};
constexpr SDL_Color BORDER = {110, 122, 150, 255};
constexpr SDL_Color TITLE_INK = {255, 255, 255, 255};
constexpr SDL_Color HINT_INK = {150, 158, 176, 255};
constexpr SDL_Color STATUS_INK = {255, 218, 110, 255};
constexpr SDL_Color HEADING_INK = {140, 196, 255, 255};
constexpr SDL_Color KEYS_INK = {255, 255, 255, 255};
constexpr SDL_Color WHAT_INK = {212, 214, 222, 255};

// One rendered text and its corner, counted from the panel's own top left, so it can be recorded
// before the panel exists.
struct piece_T {
    SDL_Surface* text;
    int x, y;
};

struct layout_T {
    std::vector<piece_T> pieces;
    int y = 0;

    // Records the text at the current `y` without moving it on; the caller advances `y` itself,
    // which lets two pieces share a row. A null text is skipped, so the pass that places the
    // pieces meets no null.
    void add(SDL_Surface* text, int x) {
        if (text != nullptr) pieces.push_back({text, x, y});
    }
};

}  // namespace

SDL_Surface* helpPanel(const program_help_T& help, const char* status, int scale, SDL_Point room,
                       const char* program, const char* screenshot_key) {
    // Used only as a test: without a font the panel is given up before any text has been rendered.
    TTF_Font* regular = windowFont(TEXT_PIXELS * scale, false, program);
    if (regular == nullptr) return nullptr;
    const int pad = PAD * scale;
    const int width = std::min(room.x, WIDEST * scale);
    const auto window_keys = windowKeysNaming(screenshot_key);
    const auto sections = windowHelp(help, window_keys);

    // The keys' column is as wide as its widest entry.
    int keys_width = 0;
    // Measured in bold because the keys are drawn in bold below; the regular face could give a
    // column too narrow for them.
    TTF_Font* bold = windowFont(TEXT_PIXELS * scale, true, program);
    for (const help_section_T& section : sections) {
        for (const key_help_T& row : section.rows) {
            int w = 0;
            TTF_SizeUTF8(bold, row.keys, &w, nullptr);
            keys_width = std::max(keys_width, w);
        }
    }
    keys_width = std::min(keys_width, WIDEST_KEYS * scale);
    // At scale 1, with the full 624 pixels and the keys at their limit of 118, this column starts
    // at 10 + 118 + 12 = 140 and is 624 - 140 - 10 = 474 wide.
    const int what_x = pad + keys_width + COLUMN_GAP * scale;
    const int what_width = width - what_x - pad;

    layout_T layout;
    layout.y = pad;
    TTF_Font* title_font = windowFont(TITLE_PIXELS * scale, true, program);
    const std::string title = std::string(help.name) + " \u2014 keys";
    SDL_Surface* title_text = renderText(title_font, title.c_str(), TITLE_INK, 0);
    const int title_height = title_text != nullptr ? title_text->h : 0;
    layout.add(title_text, pad);
    SDL_Surface* hint =
        renderText(windowFont(TEXT_PIXELS * scale, false, program), "F1 hides this", HINT_INK, 0);
    // Shares the title's row, since `y` has not moved yet, and ends at the right padding. The null
    // check is needed here because the hint's own width is read.
    if (hint != nullptr) layout.add(hint, width - pad - hint->w);
    layout.y += title_height + SECTION_GAP * scale;
    if (status != nullptr && status[0] != '\0') {
        SDL_Surface* line =
            renderText(windowFont(TEXT_PIXELS * scale, true, program), status, STATUS_INK, width - 2 * pad);
        layout.add(line, pad);
        if (line != nullptr) layout.y += line->h + SECTION_GAP * scale;
    }
    for (const help_section_T& section : sections) {
        SDL_Surface* heading = renderText(windowFont(TEXT_PIXELS * scale, true, program), section.heading,
                                          HEADING_INK, width - 2 * pad);
        layout.add(heading, pad);
        if (heading != nullptr) layout.y += heading->h + ROW_GAP * scale;
        for (const key_help_T& row : section.rows) {
            SDL_Surface* keys =
                renderText(windowFont(TEXT_PIXELS * scale, true, program), row.keys, KEYS_INK, keys_width);
            SDL_Surface* what =
                renderText(windowFont(TEXT_PIXELS * scale, false, program), row.what, WHAT_INK, what_width);
            // Either cell may wrap, so the taller one sets the row's height and the next row
            // clears both.
            const int height = std::max(keys != nullptr ? keys->h : 0, what != nullptr ? what->h : 0);
            layout.add(keys, pad);
            layout.add(what, what_x);
            layout.y += height + ROW_GAP * scale;
        }
        layout.y += SECTION_GAP * scale;
    }
    // Every path to here leaves one section gap at the end of `y`, even with no sections or
    // status; it is taken back and the bottom padding put in its place. The cap keeps the box
    // within the room however long the help is.
    const int height = std::min(layout.y - SECTION_GAP * scale + pad, room.y);
    SDL_Surface* panel = newBox(width, height, FILL, BORDER, EDGE * scale);
    for (const piece_T& piece : layout.pieces) placeText(panel, piece.text, piece.x, piece.y);
    return panel;
}
