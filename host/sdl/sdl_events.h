#pragma once
// The window's event queue.
#include "host/settings/settings.h"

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

// Takes every waiting event: keys and gamepads queued for the BIOS buffer, the window's
// own keys (Alt+Enter, F11: fullscreen; the screenshot key; F1: the help
// panel) kept from it, with any Shift, Ctrl or Alt.
pumped_T pumpEvents();
