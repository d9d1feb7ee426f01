/*
 * Builds text and boxes as separate surfaces, then joins them. The caller owns what renderText and
 * newBox return, but placeText frees its text, so each text surface can be placed only once.
 */
#include "host/sdl/sdl_text.h"

SDL_Surface* renderText(TTF_Font* font, const char* text, SDL_Color ink, int wrap) {
    if (font == nullptr || text == nullptr || text[0] == '\0') return nullptr;
    return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text, ink, static_cast<Uint32>(wrap))
                    : TTF_RenderUTF8_Blended(font, text, ink);
}

SDL_Surface* newBox(int width, int height, SDL_Color fill, SDL_Color border, int edge) {
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (box == nullptr) return nullptr;
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, border.r, border.g, border.b, border.a));
    // The border is what this second fill leaves uncovered: a 100 x 40 box with edge 2 gets a 96 x
    // 36 inside at (2, 2).
    const SDL_Rect inside = {edge, edge, width - 2 * edge, height - 2 * edge};
    SDL_FillRect(box, &inside, SDL_MapRGBA(box->format, fill.r, fill.g, fill.b, fill.a));
    SDL_SetSurfaceBlendMode(box, SDL_BLENDMODE_BLEND);
    return box;
}

void placeText(SDL_Surface* box, SDL_Surface* text, int x, int y) {
    if (text == nullptr) return;
    if (box != nullptr) {
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        SDL_Rect place = {x, y, text->w, text->h};
        SDL_BlitSurface(text, nullptr, box, &place);
    }
    // Freed even when there is no box.
    SDL_FreeSurface(text);
}
