// The thread wakes for each frame the engine offers, and at least every few
// milliseconds to take events, so typed keys arrive while the program polls
// for one. A frame that shows what the window already shows is not presented
// again, unless the window was uncovered or resized. SDL's video calls all
// stay on this thread, as X11 wants them on the thread that started video.
// While nobody can see the window it wakes only a few times a second. With
// vsync it takes a frame at most once a display frame and tells the engine,
// which waits for it, as soon as it has the frame: the engine draws the
// next one while this one is presented.
#include "host/sdl/sdl_window_thread.h"

#include "host/sdl/sdl_display_loss.h"
#include "host/sdl/sdl_events.h"
#include "host/sdl/sdl_frame_slot.h"
#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_interrupt.h"
#include "host/sdl/sdl_overlay.h"
#include "host/sdl/sdl_screenshot.h"
#include "host/sdl/sdl_unseen.h"
#include "host/sdl/sdl_vsync.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/sdl_window_settings.h"
#include "host/settings/settings.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

using clock_T = std::chrono::steady_clock;

constexpr auto EVENT_INTERVAL = std::chrono::milliseconds(4);
// Unseen, the window only waits to be seen again (or closed).
constexpr auto UNSEEN_EVENT_INTERVAL = std::chrono::milliseconds(50);

std::mutex request_lock;
std::condition_variable request_signal;
// Under request_lock.
bool answered = false;
window_opened_T answer;
bool thread_done = false;
bool shown_asked = false;
bool stopping = false;
std::string title_asked;
bool title_waiting = false;

std::atomic<unsigned> close_requests{0};
std::thread window_thread;
const char* window_title = "";
run_settings_T settings_asked;

// The frame on screen and the one coming in; a frame's colour version starts
// at 0, which the PC's colour table never has, so the first take copies them.
frame_T frames[2];

void answerOpening(bool opened) {
    {
        const std::lock_guard<std::mutex> hold(request_lock);
        answer.opened = opened;
        if (opened) {
            answer.refresh_rate = displayRefreshRate();
        } else {
            std::snprintf(answer.error, sizeof answer.error, "%s", SDL_GetError());
        }
        answered = true;
    }
    request_signal.notify_all();
}

// Waits for a frame (one that may be taken from `frames_from` on), a
// request or the event interval; false when stopping. A new title comes
// back in `title`.
bool waitForWork(bool& shown, std::string& title, clock_T::time_point frames_from) {
    std::unique_lock<std::mutex> hold(request_lock);
    const clock_T::time_point now = clock_T::now();
    clock_T::time_point until = now + (windowUnseen() ? UNSEEN_EVENT_INTERVAL : EVENT_INTERVAL);
    if (frameWaiting() && frames_from > now) until = std::min(until, frames_from);
    request_signal.wait_until(hold, until, [frames_from] {
        return stopping || (frameWaiting() && clock_T::now() >= frames_from) ||
               shown_asked != windowShown() || title_waiting;
    });
    shown = shown_asked;
    if (title_waiting) title = title_asked;
    title_waiting = false;
    return !stopping;
}

bool newPicture(const frame_T& incoming, const frame_T& current) {
    return incoming.colours_version != current.colours_version ||
           std::memcmp(incoming.pixels, current.pixels, SCREEN_BYTES) != 0;
}

// A switch of fullscreen may wait for the window manager (SDL gives it up
// to a tenth of a second), and events wait behind it. Fullscreen keys are
// therefore taken together: the window switches at most once in each
// FULLSCREEN_INTERVAL, when an odd number of presses came since the last
// switch, so a burst of them never holds up the keys typed after it.
constexpr auto FULLSCREEN_INTERVAL = std::chrono::milliseconds(250);
bool fullscreen_pending = false;
std::chrono::steady_clock::time_point next_fullscreen;

bool fullscreenNow(int presses) {
    if (presses % 2 != 0) fullscreen_pending = !fullscreen_pending;
    const auto now = std::chrono::steady_clock::now();
    if (!fullscreen_pending || now < next_fullscreen) return false;
    fullscreen_pending = false;
    next_fullscreen = now + FULLSCREEN_INTERVAL;
    return true;
}

void windowLoop() {
    const bool opened = openWindow(window_title, settings_asked);
    const bool vsync = settings_asked.settings.vsync;
    clock_T::duration display_frame = std::chrono::milliseconds(16);
    if (opened) {
        openGamepads();
        setScreenshotKey(settings_asked.settings.screenshot_key);
        setOverlayScreenshotKey(keyChordLabel(settings_asked.settings.screenshot_key));
        windowOpened(windowState(), clock_T::now());
        display_frame = std::chrono::microseconds(1000000 / displayRefreshRate());
    }
    answerOpening(opened);
    frame_T* current = &frames[0];
    frame_T* incoming = &frames[1];
    bool shown = false;
    bool covered = false;
    clock_T::time_point next_present = clock_T::now();
    std::string title;
    while (opened && waitForWork(shown, title, vsync ? next_present : clock_T::time_point::min())) {
        if (!title.empty()) setWindowTitle(title.c_str());
        title.clear();
        bool redraw = shown && !windowShown();
        if (redraw) windowSettling(clock_T::now());
        setWindowShown(shown);
        const pumped_T pumped = pumpEvents();
        gamepadTick();
        const clock_T::time_point now = clock_T::now();
        if (pumped.close) close_requests.fetch_add(1, std::memory_order_relaxed);
        if (pumped.help_keys % 2 != 0) toggleHelp();
        if (pumped.covered >= 0) covered = pumped.covered == 1;
        setWindowUnseen(shown && (covered || windowMinimized()));
        if (pumped.resized) windowResized(windowState(), now);
        redraw = redraw || pumped.redraw || overlayChanged();
        const bool took = (!vsync || now >= next_present) && takeFrame(*incoming);
        if (vsync && took) {
            // The engine draws its next frame while this one is presented.
            // A frame that shows what is shown already needs no present,
            // but it still takes its display frame.
            frameTaken();
            next_present = std::max(next_present + display_frame, now);
        }
        if (took && newPicture(*incoming, *current)) {
            std::swap(incoming, current);
            redraw = true;
        }
        if (pumped.screenshot) takeScreenshot(*current, window_title);
        if (fullscreenNow(pumped.fullscreen_keys)) {
            toggleFullscreen();
            windowSettling(now);
            redraw = true;
        }
        if (pumped.fullscreen_keys > 0) {
            // What the user asked for, also when its switch waits: the
            // program may end before it comes.
            window_state_T asked = windowState();
            asked.fullscreen = asked.fullscreen != fullscreen_pending;
            windowSwitched(asked, now);
        }
        if (redraw && windowShown()) presentFrame(*current);
        rememberWhenStill(now);
    }
    setWindowUnseen(false);
    rememberNow();
    finishScreenshots();
    closeGamepads();
    closeWindow();
    {
        const std::lock_guard<std::mutex> hold(request_lock);
        thread_done = true;
    }
    request_signal.notify_all();
}

}  // namespace

window_opened_T startWindowThread(const char* title, const run_settings_T& settings) {
    window_title = title;
    settings_asked = settings;
    // Ctrl+C belongs to the engine's thread, whose keystroke check turns it into Escape.
    window_thread = startThreadWithoutInterrupt(windowLoop);
    // The host's exit stops the thread before anything of the process is
    // torn down; this is for an end by any other way. It runs before the
    // objects above are destroyed, as they were made before it was
    // registered, but after the exit handlers of libraries that SDL loaded
    // later.
    std::atexit([] { stopWindowThread(); });
    std::unique_lock<std::mutex> hold(request_lock);
    // A display lost while the window opens leaves the thread stuck.
    while (!request_signal.wait_for(hold, EVENT_INTERVAL, [] { return answered || displayLost(); })) {
    }
    return answer;
}

void askWindowShown(bool shown) {
    {
        const std::lock_guard<std::mutex> hold(request_lock);
        shown_asked = shown;
    }
    request_signal.notify_all();
}

void askWindowTitle(const char* title) {
    {
        const std::lock_guard<std::mutex> hold(request_lock);
        title_asked = title;
        title_waiting = true;
    }
    request_signal.notify_all();
}

void frameOffered() { request_signal.notify_one(); }

unsigned closeRequests() { return close_requests.load(std::memory_order_relaxed); }

bool stopWindowThread() {
    if (!window_thread.joinable()) return true;
    if (window_thread.get_id() == std::this_thread::get_id()) {
        // An end from the window's thread itself: the process goes on
        // ending without it.
        window_thread.detach();
        return true;
    }
    std::unique_lock<std::mutex> hold(request_lock);
    stopping = true;
    request_signal.notify_all();
    while (!request_signal.wait_for(hold, EVENT_INTERVAL, [] { return thread_done || displayLost(); })) {
    }
    if (!thread_done) return false;
    hold.unlock();
    window_thread.join();
    return true;
}
