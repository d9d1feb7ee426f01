// What the window tests ask of the X server beyond xdotool: find a program's
// window by its title, wait for it to go, focus it, close it the way a window
// manager's close button does, and take a picture of its inside.
//
//   x_window find TITLE SECONDS    prints the id of the viewable window
//   x_window gone TITLE SECONDS    succeeds once no viewable window has it
//   x_window title ID              prints the window's title (UTF-8)
//   x_window focus ID
//   x_window close ID              WM_DELETE_WINDOW, as a close button sends
//   x_window shot ID FILE          the window's inside as a binary PPM
//   x_window cover ID SECONDS      lays a window of its own over the whole
//                                  window (and a margin) for that long
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Windows come and go while the tree is walked (the programs' libraries make
// short-lived windows of their own at start-up). A request about a window
// that is gone then fails and is treated as "no such window", instead of
// ending this tool through Xlib's default handler.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The title a window manager shows: _NET_WM_NAME in UTF-8, else WM_NAME.
std::string titleOf(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr && format == 8) {
        title.assign(reinterpret_cast<char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) != 0 && name != nullptr) title = name;
    if (name != nullptr) XFree(name);
    return title;
}

// A program's window is titled with its name, alone or followed by a blank
// and what it shows ("isoedit — MAP.DAT *").
bool viewableWithTitle(Display* display, Window window, const char* title) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    const std::string name = titleOf(display, window);
    const std::size_t length = std::strlen(title);
    return name.compare(0, length, title) == 0 && (name.size() == length || name[length] == ' ');
}

// Without a window manager the programs' windows are children of the root;
// a window manager puts each into a frame of its own, a child of the root.
Window findWindow(Display* display, Window under, const char* title, int depth) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; i++) {
        if (viewableWithTitle(display, children[i], title)) found = children[i];
        if (found == 0 && depth > 1) found = findWindow(display, children[i], title, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

Window findWindow(Display* display, const char* title) {
    return findWindow(display, DefaultRootWindow(display), title, 2);
}

// Polls until the window's presence is `wanted`, for at most `seconds`.
bool waitFor(Display* display, const char* title, bool wanted, double seconds, Window& window) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        window = findWindow(display, title);
        if ((window != 0) == wanted) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int closeWindow(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

int focusWindow(Display* display, Window window) {
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    return 0;
}

// One colour channel of a TrueColor pixel value: where its mask starts and
// its largest value there, so that it scales to 8 bits.
struct channel_T {
    int shift = 0;
    unsigned long top = 0;
};

channel_T channelOf(unsigned long mask) {
    channel_T channel;
    if (mask == 0) return channel;
    while (((mask >> channel.shift) & 1) == 0) channel.shift++;
    channel.top = mask >> channel.shift;
    return channel;
}

unsigned char scaled(unsigned long pixel, const channel_T& channel) {
    if (channel.top == 0) return 0;
    return static_cast<unsigned char>(((pixel >> channel.shift) & channel.top) * 255 / channel.top);
}

// A picture is taken many times a second while a test waits for a frame, in
// the sanitizer build too, where a call a pixel made one take half a second
// of a test's time: 32-bit pixels in this machine's byte order are read
// straight from the image, any other kind through XGetPixel.
int shootWindow(Display* display, Window window, const char* file) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    const channel_T red = channelOf(image->red_mask);
    const channel_T green = channelOf(image->green_mask);
    const channel_T blue = channelOf(image->blue_mask);
    const std::uint32_t one = 1;
    unsigned char first_byte = 0;
    std::memcpy(&first_byte, &one, 1);
    const bool host_order = (image->byte_order == LSBFirst) == (first_byte == 1);
    const bool direct = image->bits_per_pixel == 32 && host_order;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(attributes.width) * attributes.height * 3);
    unsigned char* out_pixel = rgb.data();
    for (int y = 0; y < attributes.height; y++) {
        const char* line = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
        for (int x = 0; x < attributes.width; x++) {
            unsigned long pixel = 0;
            if (direct) {
                std::uint32_t value = 0;
                std::memcpy(&value, line + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
                pixel = value;
            } else {
                pixel = XGetPixel(image, x, y);
            }
            *out_pixel++ = scaled(pixel, red);
            *out_pixel++ = scaled(pixel, green);
            *out_pixel++ = scaled(pixel, blue);
        }
    }
    XDestroyImage(image);
    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}

// A window that no window manager moves (override-redirect), over the
// window and a margin around its frame, raised, for `seconds`.
int coverWindow(Display* display, Window window, double seconds) {
    constexpr int MARGIN = 64;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return 1;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    XSetWindowAttributes cover_attributes = {};
    cover_attributes.override_redirect = True;
    cover_attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    const Window cover =
        XCreateWindow(display, attributes.root, x - MARGIN, y - MARGIN,
                      static_cast<unsigned>(attributes.width + 2 * MARGIN),
                      static_cast<unsigned>(attributes.height + 2 * MARGIN), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &cover_attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XDestroyWindow(display, cover);
    XSync(display, False);
    return 0;
}

int run(Display* display, const std::string& command, char** arguments, int count) {
    Window window = 0;
    if (command == "find" && count == 2) {
        if (!waitFor(display, arguments[0], true, std::atof(arguments[1]), window)) return 1;
        std::printf("%lu\n", window);
        return 0;
    }
    if (command == "gone" && count == 2)
        return waitFor(display, arguments[0], false, std::atof(arguments[1]), window) ? 0 : 1;
    if (count < 1) return 2;
    window = std::strtoul(arguments[0], nullptr, 0);
    if (command == "title" && count == 1) {
        std::printf("%s\n", titleOf(display, window).c_str());
        return 0;
    }
    if (command == "focus" && count == 1) return focusWindow(display, window);
    if (command == "close" && count == 1) return closeWindow(display, window);
    if (command == "shot" && count == 2) return shootWindow(display, window, arguments[1]);
    if (command == "cover" && count == 2) return coverWindow(display, window, std::atof(arguments[1]));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x_window find|gone|title|focus|close|shot|cover ...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_window: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    const int status = run(display, argv[1], argv + 2, argc - 2);
    if (status == 2) std::fprintf(stderr, "x_window: bad arguments for %s\n", argv[1]);
    XCloseDisplay(display);
    return status;
}
