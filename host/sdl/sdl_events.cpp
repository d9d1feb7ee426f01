#include "host/sdl/sdl_events.h"

#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_keys.h"

#include <SDL.h>

namespace {

bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

pumped_T pumpEvents() {
    pumped_T pumped;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT: pumped.close = true; break;
        case SDL_WINDOWEVENT: pumped.redraw = true; break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN) {
                pumped.screenshot = pumped.screenshot || event.key.repeat == 0;
            } else if (event.key.keysym.scancode == SDL_SCANCODE_F1) {
                if (event.key.repeat == 0) pumped.help_keys++;
            } else if (!isFullscreenKey(event.key.keysym)) {
                typeKeyDown(event.key);
            } else if (event.key.repeat == 0) {
                pumped.fullscreen_keys++;
            }
            break;
        case SDL_TEXTINPUT: typeText(event.text.text); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: gamepadEvent(event); break;
        default: break;
        }
    }
    return pumped;
}
