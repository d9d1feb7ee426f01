// The host's two hooks into the PC. The keystroke check runs tens of
// thousands of times a second, so it only reads the clock until it is time
// to take events (every few milliseconds, so typed keys arrive while the
// program polls for one) or to show a frame (at the display's pace). Video
// memory is shown between frames, like a monitor scanning it, and nothing
// here ever waits: the main loop's rate stays the engine's own.
#include "host/sdl/sdl_host.h"

#include "host/sdl/sdl_events.h"
#include "host/sdl/sdl_window.h"
#include "pc/pc.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

using clock_T = std::chrono::steady_clock;

constexpr word SHOWN_MODE = 0x101;
constexpr auto PUMP_INTERVAL = std::chrono::milliseconds(4);
constexpr byte ESCAPE_CHARACTER = 27;
constexpr byte ESCAPE_SCAN_CODE = 0x01;

const char* program_title = "";
clock_T::time_point next_pump;
clock_T::time_point next_present;
clock_T::duration present_interval = std::chrono::microseconds(16667);
bool quitting = false;

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void onInterrupt(int) {
    interrupted.store(true);
}

// Closing the window or Ctrl+C asks the program to end as Escape does, with
// its report. Escape goes in front of whatever waits, since a read takes the
// oldest keystroke and throws the rest away. It is typed again whenever the
// buffer runs empty, in case a read that was not the main loop's took it.
void keepQuitting() {
    if (!quitting) {
        quitting = true;
        clearKeystrokes();
    }
    if (keystrokesWaiting() == 0) pushKeystroke(ESCAPE_CHARACTER, ESCAPE_SCAN_CODE);
}

void onKeystrokeCheck() {
    const clock_T::time_point now = clock_T::now();
    if (now < next_pump) return;
    next_pump = now + PUMP_INTERVAL;
    const bool close = windowShown() && pumpEvents();
    if (close || interrupted.load() || quitting) keepQuitting();
    if (windowShown() && now >= next_present) {
        presentFrame();
        next_present = now + present_interval;
    }
}

void onModeSet(word mode) {
    if (mode != SHOWN_MODE) {
        hideWindow();
        return;
    }
    if (!showWindow(program_title)) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", program_title, SDL_GetError());
        processExit(1);
    }
    present_interval = std::chrono::microseconds(1000000 / displayRefreshRate());
    next_present = clock_T::now() + present_interval;
}

}  // namespace

void sdlHostInstall(const char* title) {
    program_title = title;
    host_hooks_T hooks;
    hooks.keystroke_check = onKeystrokeCheck;
    hooks.mode_set = onModeSet;
    setHostHooks(hooks);
    // A second Ctrl+C ends the process at once, should the program never
    // come back to a keystroke check.
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}
