// A window manager of today's X desktops says it runs through the
// _NET_SUPPORTING_WM_CHECK property of the root window. SDL asks such a
// manager for fullscreen and takes the desktop's size for granted; on a bare
// X server (no manager) nothing answers, the window keeps its size and SDL
// would draw for a size the window does not have.
//
// The frame it will put around a window that is not shown yet is its answer
// to _NET_REQUEST_FRAME_EXTENTS: the window's _NET_FRAME_EXTENTS property,
// left, right, top and bottom.
#include "host/sdl/sdl_window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

constexpr auto FRAME_ANSWER_WAIT = std::chrono::milliseconds(250);
constexpr auto FRAME_ANSWER_STEP = std::chrono::milliseconds(5);

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// The four longs of _NET_FRAME_EXTENTS, when the window has them.
bool frameExtents(Display* display, Window window, Atom extents, long sides[4]) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                                          &count, &left, &data) == Success &&
                       type == XA_CARDINAL && format == 32 && count == 4;
    if (found) {
        for (int i = 0; i < 4; i++) sides[i] = reinterpret_cast<long*>(data)[i];
    }
    if (data != nullptr) XFree(data);
    return found;
}

// Whether the manager lists `feature` in the root window's _NET_SUPPORTED.
bool supports(Display* display, Atom feature) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &left, &data) == Success &&
        type == XA_ATOM && format == 32) {
        for (unsigned long i = 0; i < count && !found; i++)
            found = reinterpret_cast<Atom*>(data)[i] == feature;
    }
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace

bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &left, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return named;
}

void watchCovering(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
    XSelectInput(info.info.x11.display, info.info.x11.window,
                 attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

int coveredBy(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return -1;
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != VisibilityNotify) return -1;
    return message.msg.x11.event.xvisibility.state == VisibilityFullyObscured ? 1 : 0;
}

frame_size_T windowFrame(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info) || !windowManagerRuns(window)) return {};
    Display* display = info.info.x11.display;
    const Window own = info.info.x11.window;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Atom ask = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!supports(display, ask)) return {};
    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = own;
    request.xclient.message_type = ask;
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
    long sides[4] = {0, 0, 0, 0};
    const auto give_up = std::chrono::steady_clock::now() + FRAME_ANSWER_WAIT;
    while (!frameExtents(display, own, extents, sides)) {
        if (std::chrono::steady_clock::now() >= give_up) return {};
        std::this_thread::sleep_for(FRAME_ANSWER_STEP);
    }
    frame_size_T frame;
    frame.width = static_cast<int>(sides[0] + sides[1]);
    frame.height = static_cast<int>(sides[2] + sides[3]);
    return frame;
}
