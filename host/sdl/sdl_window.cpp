// The window, its renderer and the streaming texture that a frame is
// converted into. Mode 0x101 is 640 x 480 bytes from video address 0, each a
// colour table index; the window shows it at a whole-number scale, so every
// emulated pixel stays a sharp square, with black bars around it.
#include "host/sdl/sdl_window.h"

#include "host/sdl/sdl_display_loss.h"
#include "host/sdl/sdl_overlay.h"
#include "host/sdl/sdl_video.h"
#include "host/sdl/sdl_window_icon.h"
#include "host/sdl/sdl_window_manager.h"

#include "pc/pc.h"  // expandSixBits only: the PC itself is the engine thread's

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
SDL_PixelFormat* texture_format = nullptr;
bool shown = false;
bool fullscreen_when_shown = false;
// Fullscreen on a desktop without a window manager: the window's own place
// before it covered the display.
bool own_fullscreen = false;
SDL_Rect windowed_place = {0, 0, 0, 0};

// The colour table as texture pixels. A frame is 307,200 lookups; mapping a
// colour through the pixel format is far dearer, so it is done only for the
// 256 entries and only when the table changed.
std::uint32_t colour_cache[256];
unsigned long cached_version = 0;
bool cache_valid = false;

void refreshColourCache(const frame_T& frame) {
    if (cache_valid && cached_version == frame.colours_version) return;
    const byte* table = frame.colours;
    for (int i = 0; i < 256; i++) {
        colour_cache[i] = SDL_MapRGB(texture_format, expandSixBits(table[3 * i]),
                                     expandSixBits(table[3 * i + 1]), expandSixBits(table[3 * i + 2]));
    }
    cached_version = frame.colours_version;
    cache_valid = true;
}

// The renderer's own first format, when it has four bytes a pixel, spares
// the renderer a second conversion at every present.
Uint32 nativeFormat() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; i++) {
            const Uint32 format = info.texture_formats[i];
            if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4 &&
                !SDL_ISPIXELFORMAT_ALPHA(format))
                return format;
        }
    }
    return SDL_PIXELFORMAT_RGB888;
}

// The desktop's usable area (without its panels), and the frame that the
// window manager puts around the window.
struct desktop_T {
    SDL_Rect usable = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    frame_size_T frame;
};

desktop_T desktopAround() {
    desktop_T desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop.usable) != 0) SDL_GetDisplayBounds(0, &desktop.usable);
    desktop.frame = windowFrame(window);
    return desktop;
}

// The largest whole-number scale of the screen that fits the desktop with
// the frame around it, at least 1.
int largestFittingScale(const desktop_T& desktop) {
    const int scale = std::min((desktop.usable.w - desktop.frame.width) / SCREEN_WIDTH,
                               (desktop.usable.h - desktop.frame.height) / SCREEN_HEIGHT);
    return std::max(scale, 1);
}

int openingScale(const run_settings_T& asked, const desktop_T& desktop) {
    const int fitting = largestFittingScale(desktop);
    if (asked.settings.scale <= 0) return fitting;
    return asked.scale_asked ? asked.settings.scale : std::min(asked.settings.scale, fitting);
}

// The window with its frame in the middle of the usable area. A window
// manager places a window's frame where the window asks to be, so the
// frame is what is centred, and a window that fits stays whole on screen.
void placeWindow(int width, int height, const desktop_T& desktop) {
    SDL_SetWindowSize(window, width, height);
    const int x = desktop.usable.x + (desktop.usable.w - width - desktop.frame.width) / 2;
    const int y = desktop.usable.y + (desktop.usable.h - height - desktop.frame.height) / 2;
    SDL_SetWindowPosition(window, std::max(x, desktop.usable.x), std::max(y, desktop.usable.y));
}

void convertScreen(const frame_T& frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    const byte* source = frame.pixels;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<byte*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        const byte* line = source + y * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; x++) row[x] = colour_cache[line[x]];
    }
    SDL_UnlockTexture(texture);
}

// The size the window opens at: the scale's own, or the window's remembered
// size when it shows the picture at that scale and fits the desktop.
void openingSize(const run_settings_T& asked, int scale, const desktop_T& desktop, int& width, int& height) {
    width = SCREEN_WIDTH * scale;
    height = SCREEN_HEIGHT * scale;
    const settings_T& remembered = asked.settings;
    const int remembered_scale =
        std::min(remembered.window_width / SCREEN_WIDTH, remembered.window_height / SCREEN_HEIGHT);
    if (remembered_scale != scale) return;
    if (remembered.window_width + desktop.frame.width > desktop.usable.w ||
        remembered.window_height + desktop.frame.height > desktop.usable.h)
        return;
    width = remembered.window_width;
    height = remembered.window_height;
}

SDL_Rect screenPlace() {
    int width = SCREEN_WIDTH;
    int height = SCREEN_HEIGHT;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const int scale = std::max(std::min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT), 1);
    return {(width - SCREEN_WIDTH * scale) / 2, (height - SCREEN_HEIGHT * scale) / 2, SCREEN_WIDTH * scale,
            SCREEN_HEIGHT * scale};
}

}  // namespace

bool openWindow(const char* title, const run_settings_T& settings) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C is the host's own
    if (!startVideo()) return false;
    // Made at the smallest size first: the window manager tells the frame
    // it will draw around a window that exists.
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH,
                              SCREEN_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return false;
    watchForDisplayLoss(window);
    setWindowIcon(window);
    SDL_SetWindowMinimumSize(window, SCREEN_WIDTH, SCREEN_HEIGHT);
    const desktop_T desktop = desktopAround();
    int width = 0;
    int height = 0;
    openingSize(settings, openingScale(settings, desktop), desktop, width, height);
    placeWindow(width, height, desktop);
    fullscreen_when_shown = settings.settings.fullscreen;
    watchCovering(window);
    // SDL's software renderer into the window's own surface (no OpenGL
    // behind it): it draws one whole-number scaled copy at most at the
    // display's rate, which costs the window's thread less than an OpenGL
    // driver without a graphics card does, and no OpenGL driver is loaded,
    // so none fills a shader cache in the user's home: the programs write
    // no file. No vsync: the thread also takes the events, which a present
    // that waits for the display would hold up.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return false;
    const Uint32 format = nativeFormat();
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
    texture_format = SDL_AllocFormat(format);
    if (texture == nullptr || texture_format == nullptr) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_StartTextInput();
    return true;
}

void closeWindow() {
    closeOverlay();
    if (texture_format != nullptr) SDL_FreeFormat(texture_format);
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    texture_format = nullptr;
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    shown = false;
    own_fullscreen = false;
    SDL_Quit();
}

void setWindowShown(bool show) {
    if (window == nullptr || show == shown) return;
    if (show) {
        SDL_ShowWindow(window);
        if (fullscreen_when_shown) toggleFullscreen();
        fullscreen_when_shown = false;
    } else {
        SDL_HideWindow(window);
    }
    shown = show;
}

bool windowShown() { return shown; }

window_state_T windowState() {
    window_state_T state;
    if (window == nullptr) return state;
    SDL_GetWindowSize(window, &state.width, &state.height);
    state.fullscreen = own_fullscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    return state;
}

bool windowMinimized() {
    return window != nullptr &&
           (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void setWindowTitle(const char* title) {
    if (window != nullptr) SDL_SetWindowTitle(window, title);
}

void presentFrame(const frame_T& frame) {
    refreshColourCache(frame);
    convertScreen(frame);
    const SDL_Rect place = screenPlace();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    drawOverlay(renderer, place, place.w / SCREEN_WIDTH);
    SDL_RenderPresent(renderer);
}

// With a window manager, SDL asks it for desktop fullscreen. Without one
// the window itself is moved over the whole display and put back where it
// was afterwards, so the window really has the size the picture is placed in.
void toggleFullscreen() {
    if (window == nullptr) return;
    if (own_fullscreen) {
        SDL_SetWindowSize(window, windowed_place.w, windowed_place.h);
        SDL_SetWindowPosition(window, windowed_place.x, windowed_place.y);
        own_fullscreen = false;
        return;
    }
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window, 0);
        return;
    }
    if (windowManagerRuns(window)) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
    SDL_GetWindowPosition(window, &windowed_place.x, &windowed_place.y);
    SDL_GetWindowSize(window, &windowed_place.w, &windowed_place.h);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
    own_fullscreen = true;
}

int displayRefreshRate() {
    SDL_DisplayMode mode;
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}
