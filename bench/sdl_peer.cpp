/*
 * Composes the engine's frame a second time with SDL2 surfaces in memory, as a reference for both
 * its pixels and its speed. peerOpen converts the engine's loaded images and colour table, so the
 * world must be set up before it; peerFrame then takes the placements from walkView and draws them
 * into frame, and copies the shown lines to screen. peerScreen reads the result back, and
 * peerClose releases everything. The surfaces are shared globals, so one peer is open at a time.
 */
#include "bench/sdl_peer.h"

#include "bench/view_walk.h"
#include "graphics/encoder.h"
#include "pc/pc.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SDL_Palette* palette = nullptr;
SDL_Surface* frame = nullptr;   // the off-screen image: 640 x 448
SDL_Surface* screen = nullptr;  // the display: 640 x 480
SDL_Surface* tiles[MAX_TILE] = {};
SDL_Surface* objects[MAX_CHARA] = {};

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "iso_bench: SDL peer: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// All surfaces share the one palette, so a blit between them carries colour indices over unchanged
// and the result can be compared with the engine's byte for byte.
SDL_Surface* indexedSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    require(surface != nullptr, "surface");
    require(SDL_SetSurfacePalette(surface, palette) == 0, "palette");
    return surface;
}

// The colour key is an index this image never uses, so no opaque pixel is lost.
int unusedIndex(const picture_T& picture) {
    bool used[256] = {};
    for (const auto& row : picture)
        for (int value : row)
            if (value != TRANSPARENT) used[value] = true;
    for (int i = 0; i < 256; ++i)
        if (!used[i]) return i;
    // No index is free for the key; imageSurface ends the run on this.
    return -1;
}

// Gives null for a missing or empty image, which peerFrame skips. The width is that of the first
// line, so no line may be shorter.
SDL_Surface* imageSurface(const byte* image) {
    if (image == nullptr) return nullptr;
    const picture_T picture = decodeImage(image);
    const int height = static_cast<int>(picture.size());
    const int width = height == 0 ? 0 : static_cast<int>(picture[0].size());
    if (width == 0) return nullptr;
    // A picture that uses indices 0 to 4 gets key 5; its transparent pixels are stored as 5 and
    // skipped by the blit.
    const int key = unusedIndex(picture);
    require(key >= 0, "an image uses all 256 colours");
    SDL_Surface* surface = indexedSurface(width, height);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int l = 0; l < height; ++l)
        for (int c = 0; c < width; ++c) {
            const int value = picture[l][c];
            pixels[l * surface->pitch + c] = static_cast<Uint8>(value == TRANSPARENT ? key : value);
        }
    require(SDL_SetColorKey(surface, SDL_TRUE, static_cast<Uint32>(key)) == 0, "colour key");
    // Set after the pixels are written, because SDL requires a surface with run-length
    // acceleration to be locked before its pixels are accessed directly.
    require(SDL_SetSurfaceRLE(surface, 1) == 0, "run-length acceleration");
    return surface;
}

void fill(peer_clear_T clear, const blank_T& r) {
    if (clear == PEER_SDL_FILL) {
        SDL_Rect rect{r.x, r.y, r.width, r.height};
        SDL_FillRect(frame, &rect, 0);
        return;
    }
    auto* pixels = static_cast<Uint8*>(frame->pixels);
    // Unlike SDL_FillRect, memset does not clip, so the rectangle must lie inside the frame.
    for (int l = r.y; l < r.y + r.height; ++l) std::memset(pixels + l * frame->pitch + r.x, 0, r.width);
}

}  // namespace

void peerOpen() {
    // The palette comes first, as indexedSurface attaches it to each surface it makes.
    palette = SDL_AllocPalette(256);
    require(palette != nullptr, "palette");
    SDL_Color colours[256];
    const byte* table = colourTable();
    for (int i = 0; i < 256; ++i)
        colours[i] = {expandSixBits(table[i * 3]), expandSixBits(table[i * 3 + 1]),
                      expandSixBits(table[i * 3 + 2]), 255};
    SDL_SetPaletteColors(palette, colours, 0, 256);
    frame = indexedSurface(640, 448);
    screen = indexedSurface(640, 480);
    SDL_FillRect(screen, nullptr, 0);
    for (int i = 0; i < MAX_TILE; ++i) tiles[i] = imageSurface(tile_data[i]);
    for (int i = 0; i < MAX_CHARA; ++i) objects[i] = imageSurface(object_data[i]);
}

void peerClose() {
    // SDL_FreeSurface ignores null, so entries without an image need no test.
    for (SDL_Surface*& s : tiles) SDL_FreeSurface(s), s = nullptr;
    for (SDL_Surface*& s : objects) SDL_FreeSurface(s), s = nullptr;
    SDL_FreeSurface(frame);
    SDL_FreeSurface(screen);
    SDL_FreePalette(palette);
    frame = screen = nullptr;
    palette = nullptr;
}

// The order matters: clear, images in the walk's order so that later ones cover earlier ones, then
// the blanks over whatever reached into the border, and the copy to the screen last.
void peerFrame(peer_clear_T clear) {
    if (clear == PEER_SDL_FILL) SDL_FillRect(frame, nullptr, 0);
    else std::memset(frame->pixels, 0, static_cast<std::size_t>(frame->pitch) * frame->h);
    walkView([](const placement_T& at) {
        SDL_Surface* image = at.is_person ? objects[at.index] : tiles[at.index];
        if (image == nullptr) return;
        // SDL takes the size from the source and writes the clipped rectangle back here, so each
        // blit gets its own.
        SDL_Rect where{at.x, at.y, 0, 0};
        SDL_BlitSurface(image, nullptr, frame, &where);
    });
    for (const blank_T& r : borderBlanks()) fill(clear, r);
    SDL_Rect shown{0, 32, 640, 416};
    SDL_Rect to{0, 32, 0, 0};
    SDL_BlitSurface(frame, &shown, screen, &to);
}

void peerScreen(byte* out) {
    const auto* pixels = static_cast<const Uint8*>(screen->pixels);
    for (int l = 0; l < 480; ++l) std::memcpy(out + l * 640, pixels + l * screen->pitch, 640);
}
