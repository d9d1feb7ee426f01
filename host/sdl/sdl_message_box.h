#pragma once
// The box a message is shown in, at the foot of the picture: its text in
// as many lines as it needs, a question in colours of its own.
#include <SDL.h>

enum TMessageKind {
    Emessage_note,      // what a save, an undo, a screenshot did
    Emessage_question,  // the unsaved-changes question
};

// The message's box at the picture's scale, no wider than `max_width`;
// nullptr without a font.
SDL_Surface* messageBox(const char* text, TMessageKind kind, int scale, int max_width, const char* program);
