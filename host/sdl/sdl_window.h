#pragma once
// The one window of the process: opened at the first switch to mode 0x101,
// hidden in text mode, presenting video memory through the colour table.

// Opens the window (first call) or shows it again; false with SDL's error
// text available from SDL_GetError when the display cannot give a window.
bool showWindow(const char* title);
void hideWindow();
bool windowShown();
// One conversion of the 640 x 480 screen into the texture, then presents it,
// whole-number scaled and centred in the window.
void presentFrame();
void toggleFullscreen();
// The display's refresh rate in frames per second (60 when it does not say).
int displayRefreshRate();
