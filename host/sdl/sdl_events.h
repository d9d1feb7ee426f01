#pragma once
// The window's event queue.

struct pumped_T {
    bool close = false;       // the user asked to close the window
    bool redraw = false;      // the window was shown, uncovered or resized
    bool screenshot = false;  // Print Screen was pressed
    int fullscreen_keys = 0;  // presses of Alt+Enter or F11
    int help_keys = 0;        // presses of F1
};

// Takes every waiting event: keys and gamepads queued for the BIOS buffer, the window's
// own keys (Alt+Enter, F11: fullscreen; Print Screen: a screenshot; F1:
// the help panel) kept from it, with any Shift, Ctrl or Alt.
pumped_T pumpEvents();
