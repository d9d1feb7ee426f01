#pragma once
// What the window manager does with the window: its fullscreen state and
// the frame it draws around it.
#include <SDL.h>

// True when the desktop has a window manager that can make a window
// fullscreen (any Wayland desktop; on X, one that says it runs); false on a
// bare X server, where nothing acts on a request for fullscreen.
bool windowManagerRuns(SDL_Window* window);

struct frame_size_T {
    int width = 0;   // left and right border together
    int height = 0;  // title bar and borders, top and bottom together
};

// The frame the window manager will draw around the window, asked before
// the window is first shown; nothing when there is no manager, or when it
// does not say within a moment (then the window is taken as frameless).
frame_size_T windowFrame(SDL_Window* window);

// From now on the display says when the window becomes wholly covered by
// others and when not (a desktop that composites windows never says).
void watchCovering(SDL_Window* window);
// What an event says of that: 1 wholly covered, 0 not, -1 nothing.
int coveredBy(const SDL_Event& event);
