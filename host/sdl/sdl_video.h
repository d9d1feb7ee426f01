#pragma once
// Starting SDL's video on a display that shows the window.

// Starts SDL's video subsystem. False, with the reason in SDL_GetError, when
// no display answers; SDL's drivers that show nothing (offscreen, dummy) are
// used only when SDL_VIDEODRIVER names them.
bool startVideo();
