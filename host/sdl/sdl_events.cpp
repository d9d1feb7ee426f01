/*
 * Drains SDL's queue in one call and sorts it: what concerns the window is gathered into a
 * pumped_T for the caller, while keystrokes, text and gamepad events are passed straight on to
 * their own handlers. The screenshot chord is one shared setting, read at each key press, and is
 * tested before the window's fixed keys, so it wins when both name the same key.
 */
#include "host/sdl/sdl_events.h"

#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_window_manager.h"

#include <SDL.h>

namespace {

key_chord_T screenshot_key;

bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

bool isScreenshotKey(const SDL_Keysym& key) {
    const auto held = [&key](int modifier) { return (key.mod & modifier) != 0; };
    return key.scancode == static_cast<SDL_Scancode>(screenshot_key.usage) &&
           held(KMOD_CTRL) == screenshot_key.ctrl && held(KMOD_ALT) == screenshot_key.alt &&
           held(KMOD_SHIFT) == screenshot_key.shift && !held(KMOD_GUI);
}

void setScreenshotKey(const key_chord_T& key) { screenshot_key = key; }

pumped_T pumpEvents() {
    pumped_T pumped;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT: pumped.close = true; break;
        case SDL_WINDOWEVENT:
            pumped.redraw = true;
            pumped.resized = pumped.resized || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            break;
        case SDL_SYSWMEVENT: {
            const int covered = coveredBy(event);
            // A negative answer is no news and must not overwrite an earlier one; of several
            // answers the last stands.
            if (covered >= 0) pumped.covered = covered;
            break;
        }
        case SDL_KEYDOWN:
            if (isScreenshotKey(event.key.keysym)) {
                // Done for repeats too, since a held letter key goes on sending text; only the
                // first press asks for a screenshot.
                keepTextFromProgram();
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
