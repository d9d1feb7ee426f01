#include "host/sdl/sdl_virtual_pad.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

SDL_Joystick* pad = nullptr;

// SDL takes a virtual pad's new state in at the window thread's next look
// at its events; a change undone before then would never be seen. So every
// step waits (5 seconds at most) until SDL shows that it took it.
template <typename seen_T>
void awaitSeen(seen_T seen) {
    for (int i = 0; i < 2500 && !seen(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

void virtualPadAttach() {
    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (pad == nullptr) {
        std::fprintf(stderr, "pad_driver: cannot attach a pad: %s\n", SDL_GetError());
        return;
    }
    // Until the window host has opened it as a game controller.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    awaitSeen([id] { return SDL_GameControllerFromInstanceID(id) != nullptr; });
}

void virtualPadDetach() {
    if (pad == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void virtualPadButton(const char* name, bool down) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
    if (pad == nullptr || button == SDL_CONTROLLER_BUTTON_INVALID ||
        SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED) != 0) {
        std::fprintf(stderr, "pad_driver: no button %s\n", name);
        return;
    }
    awaitSeen([button, down] { return (SDL_JoystickGetButton(pad, button) != 0) == down; });
}

void virtualPadAxis(const char* name, int value) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name);
    if (pad == nullptr || axis == SDL_CONTROLLER_AXIS_INVALID ||
        SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value)) != 0) {
        std::fprintf(stderr, "pad_driver: no axis %s\n", name);
        return;
    }
    awaitSeen([axis, value] { return SDL_JoystickGetAxis(pad, axis) == value; });
}
