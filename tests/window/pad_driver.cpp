// isoview or isoedit in their window, with a virtual gamepad that the test
// works through standard input, one command a line:
//
//   attach                 plugs a pad in (SDL's virtual game controller)
//   detach                 unplugs it
//   press NAME, release NAME   a button, by SDL's name ("a", "start", "dpleft")
//   tap NAME               press, a tenth of a second, release
//   axis NAME VALUE        moves a stick ("leftx", "lefty") to -32768..32767
//
//   pad_driver isoview|isoedit
//
// The program runs exactly as its own main runs it; the pad is the only
// thing added, and it exists only in this process.
#include "host/sdl/sdl_host.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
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

void attach() {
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

void detach() {
    if (pad == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void setButton(const std::string& name, bool down) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (pad == nullptr || button == SDL_CONTROLLER_BUTTON_INVALID ||
        SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED) != 0) {
        std::fprintf(stderr, "pad_driver: no button %s\n", name.c_str());
        return;
    }
    awaitSeen([button, down] { return (SDL_JoystickGetButton(pad, button) != 0) == down; });
}

void setAxis(const std::string& name, int value) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (pad == nullptr || axis == SDL_CONTROLLER_AXIS_INVALID ||
        SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value)) != 0) {
        std::fprintf(stderr, "pad_driver: no axis %s\n", name.c_str());
        return;
    }
    awaitSeen([axis, value] { return SDL_JoystickGetAxis(pad, axis) == value; });
}

void obey() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, name;
        int value = 0;
        words >> command >> name >> value;
        if (command == "attach") attach();
        else if (command == "detach") detach();
        else if (command == "press") setButton(name, true);
        else if (command == "release") setButton(name, false);
        else if (command == "axis") setAxis(name, value);
        else if (command == "tap") {
            setButton(name, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            setButton(name, false);
        } else if (!command.empty()) {
            std::fprintf(stderr, "pad_driver: unknown command %s\n", command.c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool edit = argc == 2 && std::strcmp(argv[1], "isoedit") == 0;
    if (argc != 2 || (!edit && std::strcmp(argv[1], "isoview") != 0)) {
        std::fprintf(stderr, "usage: pad_driver isoview|isoedit\n");
        return 2;
    }
    sdlHostInstall(edit ? isoedit::PROGRAM.name : isoview::PROGRAM.name);
    if (edit) sdlHostPadEditKeys();
    std::thread(obey).detach();
    if (edit) {
        isoedit::programMain();
    } else {
        isoview::programMain();
    }
}
