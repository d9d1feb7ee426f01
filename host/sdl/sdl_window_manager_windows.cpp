// Windows itself looks after every window's fullscreen state.
#include "host/sdl/sdl_window_manager.h"

bool windowManagerRuns(SDL_Window*) { return true; }
