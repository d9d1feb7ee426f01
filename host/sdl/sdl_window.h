#pragma once
// The one window of the process: opened at the first switch to mode 0x101,
// hidden in text mode, presenting the engine's frames through their colour
// table. Everything here runs on the window's thread, the one that started
// SDL's video.
#include "host/sdl/sdl_frame_slot.h"
#include "host/sdl/sdl_window_settings.h"
#include "host/settings/settings.h"

// Starts SDL's video and opens the window, hidden, at the settings' scale
// (or the largest that fits the desktop; at the remembered window size when
// that is of the same scale and fits), to go fullscreen when first shown if
// they say so; false with SDL's error text available from SDL_GetError
// when the display cannot give a window.
bool openWindow(const char* title, const run_settings_T& settings);
// Destroys the window and ends SDL.
void closeWindow();
void setWindowShown(bool shown);
void setWindowTitle(const char* title);
bool windowShown();
// Its size now, and whether it is fullscreen.
window_state_T windowState();
// Whether it is minimized or its window manager hides it (another
// workspace), although the program shows it.
bool windowMinimized();
// One conversion of the frame into the texture, then presents it,
// whole-number scaled and centred in the window, with the overlay's
// messages and help over it (sdl_overlay.h).
void presentFrame(const frame_T& frame);
void toggleFullscreen();
// The display's refresh rate in frames per second (60 when it does not say).
int displayRefreshRate();
