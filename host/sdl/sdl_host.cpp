// The host's two hooks into the PC, on the engine's thread. The keystroke
// check runs tens of thousands of times a second, so it only reads a flag
// (typed keys waiting) and the clock until it is time to look at a wish to
// end or to hand a frame over (at the display's pace): a copy of video
// memory into the frame slot, which the window's thread converts and
// presents on its own time. Video memory is shown
// between frames, like a monitor scanning it, and nothing here waits for the
// window's thread: the main loop's rate stays the engine's own.
//
// Two things make the engine wait, both asked for by the settings: while
// nobody can see the window (minimized, hidden, covered) the engine sleeps
// at its next look and the PC's clock stands still, so the report's rate
// counts only the time the program ran; and with vsync every frame the
// engine flips is handed over and the loop waits until the window takes
// it, once a display frame, so the loop runs at the display's rate.
#include "host/sdl/sdl_host.h"

#include "host/help/unsaved_question.h"
#include "host/sdl/sdl_display_loss.h"
#include "host/sdl/sdl_frame_slot.h"
#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_interrupt.h"
#include "host/sdl/sdl_key_queue.h"
#include "host/sdl/sdl_overlay.h"
#include "host/sdl/sdl_process.h"
#include "host/sdl/sdl_unsaved_question.h"
#include "host/sdl/sdl_unseen.h"
#include "host/sdl/sdl_vsync.h"
#include "host/sdl/sdl_window_thread.h"
#include "pc/key_table.h"
#include "pc/pc.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using clock_T = std::chrono::steady_clock;

constexpr word SHOWN_MODE = 0x101;
// How often a wish to end is looked at; Escape is typed again at this pace,
// so a loop that reads until the buffer is empty does not read forever.
constexpr auto QUIT_INTERVAL = std::chrono::milliseconds(4);

const char* program_title = "";
run_settings_T window_settings;
std::string shown_title;  // the program's title, or its name until it gives one
bool window_started = false;
bool window_shown = false;
clock_T::time_point next_tick;
clock_T::time_point next_frame;
clock_T::duration frame_interval = std::chrono::microseconds(16667);
bool quitting = false;
typed_by_T quit_by = Etyped_by_key;  // what asked to end, once quitting
unsigned closes_seen = 0;
constexpr byte ESCAPE_CHARACTER = 0x1B;
// With vsync: the window position count at the last frame handed over (a
// flip moves the window), and the frames handed over.
unsigned long flips_handed = 0;
unsigned long frames_handed = 0;

// Closing the window (unless the unsaved question holds it) or Ctrl+C asks
// the program to end as Escape does, with its report. Escape goes in front
// of whatever waits, since a read takes the oldest keystroke and throws the
// rest away. It is typed again, in case a read that was not the main loop's
// took it, only once a pass of the loop (a flip moves the display window)
// has begun after the pass in which it was found taken: the main
// character's read throws away what follows its key, and an Escape typed
// in an earlier pass and read in this one would otherwise be followed by
// another while that read drains the buffer, two Escapes in one pass (a
// slow build's pass outlasts the tick).
void keepQuitting() {
    if (!quitting) {
        quitting = true;
        quit_by = Etyped_by_signal;
        clearKeystrokes();
    }
    static const keystroke_T escape = keystrokeFor(*keyByCode("Escape"), shift_state_T{});
    static bool typed = false;
    static bool found_taken = false;
    static unsigned long taken_in_pass = 0;
    if (keystrokesWaiting() != 0) return;
    if (typed && !found_taken) {
        found_taken = true;
        taken_in_pass = windowControlCalls();
    }
    if (typed && windowControlCalls() == taken_in_pass) return;
    pushKeystroke(escape.character, escape.scan_code, quit_by);
    typed = true;
    found_taken = false;
}

// Ctrl+C, SIGTERM and SIGHUP are never held: the program ends with its
// report at once, and says so when that loses work not yet saved, naming
// the file and the folder F2 would have saved it in (the current one).
void sayWhatIsLost() {
    if (!unsavedWorkMarked()) return;
    std::error_code failed;
    const std::string folder = std::filesystem::current_path(failed).string();
    std::fprintf(stderr, "%s: ended with unsaved changes to %s%s%s; they were not saved\n", program_title,
                 unsavedWork(programTitle()).c_str(), failed ? "" : " in ", failed ? "" : folder.c_str());
}

// The window's thread is stuck for good once the display is lost, so the
// program ends here without waiting for it: no report, status 1.
[[noreturn]] void endForLostDisplay() {
    std::fprintf(stderr, "%s: %s\n", program_title, displayLoss());
    std::fflush(stdout);
    std::_Exit(1);
}

// The keystroke the program reads as Escape (Escape itself, Ctrl+[, a
// gamepad's Start) is held back once while there is unsaved work; a key
// held down never answers the question.
bool admitKeystroke(byte character, byte, bool repeat) {
    if (character != ESCAPE_CHARACTER) {
        anotherKeyTyped();
        return true;
    }
    return !holdQuit(clock_T::now(), repeat);
}

// What ends a wait of the engine's: the program is to end, or cannot go on.
bool waitEnds() { return closeRequests() != closes_seen || interruptAsked() || displayLost(); }

// Each frame the engine flipped, once, and the wait until it is taken.
void presentEveryFrame() {
    const unsigned long flips = windowControlCalls();
    if (flips == flips_handed) return;
    flips_handed = flips;
    // The window's thread holds the slot only while it copies a frame out.
    while (!offerFrame()) std::this_thread::yield();
    frameOffered();
    waitForTaken(++frames_handed, waitEnds);
}

void sleepWhileNobodySees() {
    stopClock();
    sleepWhileUnseen(waitEnds);
    startClock();
    next_frame = clock_T::now();
}

void onKeystrokeCheck() {
    // Keys typed once the program is asked to end would only go behind its
    // Escape.
    deliverKeystrokes(quitting, admitKeystroke);
    const bool vsync = window_shown && window_settings.settings.vsync;
    if (vsync) presentEveryFrame();
    const clock_T::time_point now = clock_T::now();
    if (now < next_tick) return;
    next_tick = now + QUIT_INTERVAL;
    if (displayLost()) endForLostDisplay();
    if (closeRequests() != closes_seen) {
        closes_seen = closeRequests();
        if (!holdQuit(now)) {
            quitting = true;
            quit_by = Etyped_by_close;
        }
    }
    if (!quitting && interruptAsked()) sayWhatIsLost();
    if (quitting || interruptAsked()) keepQuitting();
    if (!window_shown) return;
    if (window_settings.settings.pause_when_hidden && !quitting && windowUnseen()) sleepWhileNobodySees();
    if (!vsync && now >= next_frame && offerFrame()) {
        frameOffered();
        next_frame = now + frame_interval;
    }
    next_tick = std::min(next_tick, next_frame);
}

// Opening the window is start-up, so the engine waits here for the window's
// thread to say whether it could.
void startWindow() {
    const window_opened_T opened = startWindowThread(program_title, window_settings);
    if (displayLost()) endForLostDisplay();
    if (!opened.opened) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", program_title, opened.error);
        processExit(1);
    }
    frame_interval = std::chrono::microseconds(1000000 / opened.refresh_rate);
    window_started = true;
    if (shown_title != program_title) askWindowTitle(shown_title.c_str());
}

void onModeSet(word mode) {
    window_shown = mode == SHOWN_MODE;
    if (window_shown && !window_started) startWindow();
    if (window_started) askWindowShown(window_shown);
    // The next keystroke check hands over the first frame of the mode.
    next_tick = clock_T::time_point::min();
    next_frame = next_tick;
}

void onTitleChanged(const char* title) {
    shown_title = title[0] != '\0' ? title : program_title;
    if (window_started) askWindowTitle(shown_title.c_str());
}

// What the program tells the user is drawn by the window's thread.
void onMessage(const char* text, bool on_error_output_too) { postMessage(text, on_error_output_too); }

void onStatusChanged(const char* status) { postStatus(status); }

// The window's thread may be inside SDL or the graphics libraries it loaded;
// it has to be stopped before the exit handlers of those libraries run, and
// they were registered after any of this host's own.
[[noreturn]] void exitAfterWindow(int status) {
    if (!stopWindowThread()) {
        // The display went away while the program ended: nothing of the
        // window can be torn down any more.
        std::fflush(stdout);
        std::_Exit(status);
    }
    std::exit(status);
}

}  // namespace

void sdlHostInstall(const char* title, const run_settings_T& settings) {
    prepareProcess();
    // Titles are UTF-8 ("isoedit — MAP.DAT"), and Xlib hands a title that
    // is not plain ASCII to the window manager only under a UTF-8 character
    // locale. Only the character type changes: numbers print as before.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
    program_title = title;
    shown_title = title;
    window_settings = settings;
    host_hooks_T hooks;
    hooks.keystroke_check = onKeystrokeCheck;
    hooks.mode_set = onModeSet;
    hooks.title_changed = onTitleChanged;
    hooks.message = onMessage;
    hooks.status_changed = onStatusChanged;
    setHostHooks(hooks);
    setExitHandler(exitAfterWindow);
    catchInterrupt();
    setOverlayHelp(nullptr, title);
}

void sdlHostPadEditKeys() { padEditKeys(); }

void sdlHostHelp(const program_help_T& help) { setOverlayHelp(&help, program_title); }
