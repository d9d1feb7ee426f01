#include "host/sdl/sdl_window_settings.h"

#include "host/sdl/sdl_frame_slot.h"
#include "host/settings/settings.h"

#include <algorithm>

namespace {

// A window manager answers a show or a switch with its own moves and sizes
// within this time.
constexpr auto SETTLING = std::chrono::milliseconds(1000);
// Long enough that switching there and back, or dragging across scales, is
// one change.
constexpr auto STILL = std::chrono::milliseconds(2000);

moment_T settled_from;
moment_T write_from;
bool fullscreen = false;
int scale = 1;  // the picture's in a window
int width = 0;
int height = 0;
bool fullscreen_changed = false;
bool scale_changed = false;

int pictureScale(const window_state_T& state) {
    return std::max(1, std::min(state.width / SCREEN_WIDTH, state.height / SCREEN_HEIGHT));
}

}  // namespace

void windowOpened(const window_state_T& state, moment_T now) {
    fullscreen = state.fullscreen;
    scale = pictureScale(state);
    windowSettling(now);
}

void windowSettling(moment_T now) { settled_from = now + SETTLING; }

void windowSwitched(const window_state_T& state, moment_T now) {
    windowSettling(now);
    fullscreen = state.fullscreen;
    fullscreen_changed = true;
    write_from = now + STILL;
}

void windowResized(const window_state_T& state, moment_T now) {
    if (state.fullscreen || now < settled_from) return;
    const int now_scale = pictureScale(state);
    if (now_scale == scale && !scale_changed) return;
    scale = now_scale;
    width = state.width;
    height = state.height;
    scale_changed = true;
    write_from = now + STILL;
}

void rememberWhenStill(moment_T now) {
    if ((fullscreen_changed || scale_changed) && now >= write_from) rememberNow();
}

void rememberNow() {
    if (fullscreen_changed) rememberFullscreen(fullscreen);
    if (scale_changed) rememberScale(scale, width, height);
    fullscreen_changed = false;
    scale_changed = false;
}
