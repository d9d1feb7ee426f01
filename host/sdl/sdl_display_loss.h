#pragma once
// A display that goes away under the program: the X server ends, the
// program's connection is killed, or its window is destroyed from outside.
#include <SDL.h>

// On X: from now on a lost connection, or a request that X refuses (such as
// one for the window after it was destroyed), marks the display lost, and the
// window's thread, which noticed, stays where it is for good; whoever waits
// for that thread looks at displayLost(), and the engine's thread ends the
// program. Nothing on other drivers.
void watchForDisplayLoss(SDL_Window* window);
bool displayLost();
// What happened, for the message: "the display went away", ...
const char* displayLoss();
