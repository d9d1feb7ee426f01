#pragma once
// Gamepads through SDL's game controller API, on the window's thread: any
// pad SDL knows, also one plugged in while the program runs, types keys
// into the same queue as the keyboard.
#include <SDL.h>

// Before the window's thread starts: the program edits, so the face and
// shoulder buttons type its edit keys.
void padEditKeys();

// Starts SDL's game controllers (a machine without them still has the
// keyboard, so a failure here is no failure).
void openGamepads();
// A pad's event: plugged in, unplugged, a button, a stick.
void gamepadEvent(const SDL_Event& event);
// Types the repeat of a held direction when it is due.
void gamepadTick();
// Lets every pad go.
void closeGamepads();
