#pragma once
// The window's icon: the program's own, which the install lays out beside
// it (dist/icon draws it from the shipped art).
#include <SDL.h>

// Sets the icon when one is found beside the program; nothing otherwise.
void setWindowIcon(SDL_Window* window);
