/*
 * Turns one message into a finished surface: the text is rendered first, wrapped to the width that
 * the padding leaves, and the box is then made to fit it. The kind of message only picks the
 * weight of the font and the colours.
 */
#include "host/sdl/sdl_message_box.h"

#include "host/sdl/sdl_font.h"
#include "host/sdl/sdl_text.h"

namespace {

// At scale 1; everything grows with the picture's scale.
constexpr int TEXT_PIXELS = 13;
constexpr int PAD_X = 10;
constexpr int PAD_Y = 5;
constexpr int EDGE = 1;

constexpr SDL_Color NOTE_FILL = {18, 22, 32, 230};
constexpr SDL_Color NOTE_EDGE = {120, 132, 156, 255};
constexpr SDL_Color NOTE_INK = {236, 236, 240, 255};
constexpr SDL_Color QUESTION_FILL = {86, 26, 22, 240};
constexpr SDL_Color QUESTION_EDGE = {236, 150, 120, 255};
constexpr SDL_Color QUESTION_INK = {255, 255, 255, 255};

}  // namespace

SDL_Surface* messageBox(const char* text, TMessageKind kind, int scale, int max_width, const char* program) {
    const bool question = kind == Emessage_question;
    TTF_Font* font = windowFont(TEXT_PIXELS * scale, question, program);
    const int pad_x = PAD_X * scale;
    const int pad_y = PAD_Y * scale;
    // The padding comes off the limit first, so the box stays within it: at scale 2 a `max_width`
    // of 600 leaves 560 for the text.
    SDL_Surface* lines = renderText(font, text, question ? QUESTION_INK : NOTE_INK, max_width - 2 * pad_x);
    if (lines == nullptr) return nullptr;
    SDL_Surface* box =
        newBox(lines->w + 2 * pad_x, lines->h + 2 * pad_y, question ? QUESTION_FILL : NOTE_FILL,
               question ? QUESTION_EDGE : NOTE_EDGE, EDGE * scale);
    placeText(box, lines, pad_x, pad_y);
    return box;
}
