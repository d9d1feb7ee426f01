#pragma once
// Whether a window manager looks after the window's fullscreen state.
#include <SDL.h>

// True when the desktop has a window manager that can make a window
// fullscreen (any Wayland desktop; on X, one that says it runs); false on a
// bare X server, where nothing acts on a request for fullscreen.
bool windowManagerRuns(SDL_Window* window);
