// Windows itself looks after every window's fullscreen state, and says the
// frame it draws through SDL.
#include "host/sdl/sdl_window_manager.h"

bool windowManagerRuns(SDL_Window*) { return true; }

// Windows does not say when a window is covered; minimized is all it tells.
void watchCovering(SDL_Window*) {}

int coveredBy(const SDL_Event&) { return -1; }

frame_size_T windowFrame(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return {};
    frame_size_T frame;
    frame.width = left + right;
    frame.height = top + bottom;
    return frame;
}
