#pragma once
// Text and boxes for what the window draws over the picture, built as
// surfaces on the window's thread: a piece of text is rendered once, laid
// out, then copied into its box.
#include <SDL.h>
#include <SDL_ttf.h>

// Text rendered in `ink`, wrapped at `wrap` pixels (0: one line); nullptr
// when the font cannot render it.
SDL_Surface* renderText(TTF_Font* font, const char* text, SDL_Color ink, int wrap);

// A box of `width` x `height` with four-byte pixels and alpha: `fill`
// inside a `border`-coloured edge of `edge` pixels.
SDL_Surface* newBox(int width, int height, SDL_Color fill, SDL_Color border, int edge);

// Copies `text` into `box` at (x, y), blending by its alpha, and frees it.
void placeText(SDL_Surface* box, SDL_Surface* text, int x, int y);
