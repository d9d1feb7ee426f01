// Windows' display does not go away under a program as an X server does:
// nothing to watch.
#include "host/sdl/sdl_display_loss.h"

void watchForDisplayLoss(SDL_Window*) {}

bool displayLost() { return false; }

const char* displayLoss() { return ""; }
