#pragma once
// The help panel that F1 shows over the picture: the program's keys, the
// window's own and the gamepad's, from the help table, and the program's
// status line above them when it gives one.
#include "host/help/help_table.h"

#include <SDL.h>

// The panel at the picture's scale, fitted into `room`, naming the
// screenshot key as the settings chose it; nullptr without a font.
SDL_Surface* helpPanel(const program_help_T& help, const char* status, int scale, SDL_Point room,
                       const char* program, const char* screenshot_key);
