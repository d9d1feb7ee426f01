// The pad's one table: which key each control stands for. The left stick
// stands for the arrows as the d-pad does. Whatever the pad, SDL names its
// buttons by their place on a common layout (A the lower face button, Y the
// upper one).
#include "host/sdl/sdl_gamepad.h"

#include "host/sdl/sdl_key_queue.h"
#include "host/sdl/sdl_pad_keys.h"

#include <vector>

namespace {

struct pad_button_T {
    SDL_GameControllerButton button;
    SDL_Scancode key;  // a USB usage, as SDL's scancodes are
    TPadKind kind;
};

constexpr pad_button_T BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_SCANCODE_UP, Epad_direction},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_SCANCODE_DOWN, Epad_direction},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_SCANCODE_LEFT, Epad_direction},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_SCANCODE_RIGHT, Epad_direction},
    {SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_ESCAPE, Epad_command},
    {SDL_CONTROLLER_BUTTON_BACK, SDL_SCANCODE_ESCAPE, Epad_command},
    {SDL_CONTROLLER_BUTTON_Y, SDL_SCANCODE_KP_PLUS, Epad_edit},
    {SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_KP_MINUS, Epad_edit},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_SCANCODE_KP_DIVIDE, Epad_edit},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_SCANCODE_KP_MULTIPLY, Epad_edit},
    {SDL_CONTROLLER_BUTTON_X, SDL_SCANCODE_1, Epad_tile},  // 1, 2, ... 6, 1, ...
    {SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_F2, Epad_edit},
};

// The left stick, one axis at a time: the key for each way it points.
struct pad_axis_T {
    SDL_GameControllerAxis axis;
    SDL_Scancode negative, positive;
};

constexpr pad_axis_T AXES[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT},
    {SDL_CONTROLLER_AXIS_LEFTY, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN},
};

// A stick's controls come after every button's.
constexpr int AXIS_CONTROL = SDL_CONTROLLER_BUTTON_MAX;

// The id is the joystick's instance id, which input events carry; direction remembers where each
// axis last pointed, so that only a change presses or releases keys.
struct open_pad_T {
    SDL_GameController* controller;
    SDL_JoystickID id;
    int direction[SDL_CONTROLLER_AXIS_MAX];  // of each axis: -1, 0, 1
};

// Copied into keys by openGamepads, so padEditKeys has an effect only when called before it.
bool edit_keys = false;
bool started = false;
pad_keys_T keys;
std::vector<open_pad_T> pads;

void typeKeystroke(byte character, byte scan_code) { queueKeystroke(character, scan_code); }

// Null for a pad that is not open, whose button and axis events are then dropped. The pointer
// holds only until pads next grows or shrinks.
open_pad_T* padOf(SDL_JoystickID id) {
    for (open_pad_T& pad : pads) {
        if (pad.id == id) return &pad;
    }
    return nullptr;
}

// Takes a device index, which can shift as pads come and go; from here on the pad is known by its
// instance id, as in the removal and input events.
void plugIn(int device_index) {
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (padOf(id) != nullptr) {
        SDL_GameControllerClose(controller);  // opened already; SDL counts the opens
        return;
    }
    pads.push_back({controller, id, {}});
}

void unplug(SDL_JoystickID id) {
    padGone(keys, id);
    for (auto pad = pads.begin(); pad != pads.end(); ++pad) {
        if (pad->id == id) {
            SDL_GameControllerClose(pad->controller);
            pads.erase(pad);
            // The erase has made the loop's iterator invalid, so the walk must end here.
            return;
        }
    }
}

void button(const SDL_ControllerButtonEvent& event) {
    if (padOf(event.which) == nullptr) return;
    // The source is pad and control together, so Start and Back, which both stand for Escape, or
    // the same button on two pads, stay apart.
    const pad_source_T source = {event.which, event.button};
    // A release needs no table lookup: the source alone says which press ends.
    if (event.state != SDL_PRESSED) {
        padRelease(keys, source);
        return;
    }
    for (const pad_button_T& entry : BUTTONS) {
        if (entry.button == event.button) {
            padPush(keys, source, {static_cast<key_usage_T>(entry.key), entry.kind}, pad_clock_T::now());
        }
    }
}

void axis(const SDL_ControllerAxisEvent& event) {
    open_pad_T* pad = padOf(event.which);
    if (pad == nullptr) return;
    for (const pad_axis_T& entry : AXES) {
        if (entry.axis != event.axis) continue;
        int& direction = pad->direction[entry.axis];
        const int now_pointing = stickDirection(direction, event.value);
        // A moving stick sends many values; while they mean the same direction, nothing is pressed
        // or released.
        if (now_pointing == direction) return;
        // Counting axes on from the last button keeps LEFTX, axis 0, from sharing a source with A,
        // button 0.
        const pad_source_T source = {event.which, AXIS_CONTROL + entry.axis};
        // Both directions of an axis share one source, so the old key is let go before the new one
        // is pushed: going from -1 to 1 on LEFTX releases Left, then pushes Right, and a return to
        // 0 stops after the release.
        padRelease(keys, source);
        direction = now_pointing;
        if (direction == 0) return;
        const SDL_Scancode key = direction < 0 ? entry.negative : entry.positive;
        padPush(keys, source, {static_cast<key_usage_T>(key), Epad_direction}, pad_clock_T::now());
    }
}

}  // namespace

void padEditKeys() { edit_keys = true; }

void openGamepads() {
    // Built anew, so no key state of an earlier opening carries over; type and edits have to be
    // set again after it.
    keys = pad_keys_T{};
    keys.type = typeKeystroke;
    keys.edits = edit_keys;
    // Pads already plugged in arrive as plug-in events.
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void gamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: plugIn(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: unplug(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: button(event.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: axis(event.caxis); break;
    default: break;
    }
}

void gamepadTick() { padTick(keys, pad_clock_T::now()); }

void closeGamepads() {
    // Controllers are closed while the subsystem they belong to is still up.
    for (const open_pad_T& pad : pads) SDL_GameControllerClose(pad.controller);
    pads.clear();
    keys.repeating = false;
    // Quits only to balance an init that succeeded, as SDL counts them; with started cleared, a
    // second call quits nothing.
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}
