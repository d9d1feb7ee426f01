#pragma once
// The same frame composed the way an SDL2 program would compose it: every
// image decoded once into an 8-bit colour-keyed, run-length accelerated
// surface sharing one palette, SDL_FillRect for the clear and the borders,
// SDL_BlitSurface for every image and for lines 32..447 onto the screen.
#include "base/types.h"

enum peer_clear_T { PEER_SDL_FILL, PEER_MEMSET };

// Decodes the loaded images into surfaces (after the world is set up).
void peerOpen();
void peerClose();
// One frame onto the peer's 640 x 480 screen.
void peerFrame(peer_clear_T clear);
// The peer's screen, 640 x 480 palette indices, line after line.
void peerScreen(byte* out);
