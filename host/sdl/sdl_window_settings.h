#pragma once
// What the user changes in the window and the settings remember: fullscreen
// (F11, Alt+Enter) and the picture's scale with the window's size (a resize
// to another scale). A change is written once the window has kept still
// for a moment, so a drag across scales or a burst of switches writes once.
// The window's own size changes (a window manager settling it after it was
// shown or switched) are not the user's and write nothing.
#include <chrono>

struct window_state_T {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

using moment_T = std::chrono::steady_clock::time_point;

// The window as it opened; its size settles for a moment from `now`.
void windowOpened(const window_state_T& state, moment_T now);
// The window was shown, or switched fullscreen: for a moment its size
// changes on its own.
void windowSettling(moment_T now);
// The user switched fullscreen; `state` is the window as the user asked
// for it.
void windowSwitched(const window_state_T& state, moment_T now);
// The window's size changed; `state` is the window now.
void windowResized(const window_state_T& state, moment_T now);
// Writes what changed once the window has kept still long enough.
void rememberWhenStill(moment_T now);
// Writes what changed at once (the window closes).
void rememberNow();
