// Xlib treats a lost connection, and any request that the server refuses,
// as fatal: its handlers end in exit() on the thread that noticed, which is
// the window's thread, in the middle of SDL, while the engine's thread runs
// on, and the process is torn down under both (it aborted). Here the
// window's thread only records what happened and never returns into Xlib;
// the engine's thread ends the program with a message.
#include "host/sdl/sdl_display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

std::atomic<const char*> loss{nullptr};
char refusal[200];

[[noreturn]] void lose(const char* what) {
    loss.store(what);
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}

int onConnectionLost(Display*) { lose("the display went away"); }

int onRefusedRequest(Display* display, XErrorEvent* error) {
    // The program's requests name only its own windows (SDL's window and
    // the few it makes beside it), so a window that does not exist is one
    // that was destroyed from outside.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) lose("the window went away");
    char text[120] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::snprintf(refusal, sizeof refusal, "the display refused a request (%s)", text);
    lose(refusal);
}

}  // namespace

void watchForDisplayLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onRefusedRequest);
}

bool displayLost() { return loss.load() != nullptr; }

const char* displayLoss() {
    const char* what = loss.load();
    return what != nullptr ? what : "";
}
