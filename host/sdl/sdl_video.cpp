// When no display answers, SDL falls back to drivers that draw into memory
// only. A program there would run for ever, unseen, at full speed, so those
// are taken only when the user asks for one by name in SDL_VIDEODRIVER
// (which then decides alone, as SDL reads it). Otherwise the drivers are
// tried in SDL's own order, the invisible ones left out.
#include "host/sdl/sdl_video.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace {

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
}

bool showsNothing(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// A Wayland desktop names its display to its programs; without the name,
// libwayland would only look for a default one and complain on standard
// error that there is none.
bool worthTrying(const char* driver) {
    if (showsNothing(driver)) return false;
    return std::strcmp(driver, "wayland") != 0 || isSet("WAYLAND_DISPLAY");
}

std::string noDisplayReason() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!isSet(variable)) continue;
        if (!named.empty()) named += " or ";
        named += std::string(variable) + "=" + SDL_getenv(variable);
    }
    if (named.empty()) return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return "no display answers at " + named;
}

}  // namespace

// The line ends with what SDL said of each driver tried, its own reason:
// "no display answers at DISPLAY=:7 (SDL: x11 not available; ...)".
bool startVideo() {
    if (isSet("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver == nullptr || !worthTrying(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        if (started) return true;
        reasons += std::string(reasons.empty() ? "" : "; ") + SDL_GetError();
    }
    SDL_SetError("%s (SDL: %s)", noDisplayReason().c_str(),
                 reasons.empty() ? "no driver to try" : reasons.c_str());
    return false;
}
