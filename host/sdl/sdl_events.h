#pragma once
// The window's event queue.
#include "host/settings/settings.h"

#include <SDL.h>

struct pumped_T {
    bool close = false;       // the user asked to close the window
    bool redraw = false;      // the window was shown, uncovered or resized
    bool resized = false;     // the window's size changed
    bool screenshot = false;  // the screenshot key was pressed
    int fullscreen_keys = 0;  // presses of Alt+Enter or F11
    int help_keys = 0;        // presses of F1
    int covered = -1;         // the window became wholly covered (1), or not (0); -1: no word of it
};

// The key that takes a screenshot (Print Screen unless the settings say
// another). Before the first pump.
void setScreenshotKey(const key_chord_T& key);
// A press of the screenshot key with exactly its chord's modifiers: Print
// Screen alone leaves Ctrl+Print Screen to the program, and a chord of P
// leaves it Ctrl+P. Either side's Ctrl, Alt or Shift counts as that
// modifier; with a GUI (Super) key held no chord matches; the lock keys
// (Num Lock, Caps Lock, Scroll Lock) and AltGr's level shift do not count.
bool isScreenshotKey(const SDL_Keysym& key);

// Takes every waiting event: keys and gamepads queued for the BIOS buffer, the window's
// own keys (Alt+Enter, F11: fullscreen; F1: the help panel, with any Shift,
// Ctrl or Alt; the screenshot key as above) kept from it.
pumped_T pumpEvents();
