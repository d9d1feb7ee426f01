// The programs' loop polls the keyboard and never waits, and the page has
// one thread: so every few milliseconds a keystroke check hands the thread
// to the page (an Asyncify suspension). The page decides when the run goes
// on (page/turns.js): at once through a MessageChannel message, which the
// browser does not hold back as it holds timers, or, while the page is
// hidden, only when it is shown again; then the DOS clock stands still too,
// so the report's rate counts only the time the program ran. Meanwhile the
// page takes its key events, which go straight into the BIOS buffer, and
// draws video memory at its animation frames, and also at the end of the
// turn after a key. The checks come between frames, so the page always
// finds a whole frame in video memory.
#include "host/web/web_host.h"

#include "host/web/web_save.h"
#include "host/web/web_words.h"
#include "host/web/web_world.h"
#include "pc/pc.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Long enough that the hand-overs cost the engine a few per cent of its
// time, short enough that a key reaches the picture within a display frame.
constexpr double YIELD_INTERVAL_MS = 4.0;
constexpr double MS_PER_DAY = 24.0 * 60 * 60 * 1000;

double next_yield = 0;
double held_ms = 0;  // the time the page held the run while it was hidden

// clang-format off
// Returns the milliseconds the page held the run for (while it was hidden).
EM_JS(int, yieldToPage, (), {
    return Asyncify.handleSleep(function(wakeUp) { Module.onYield(wakeUp, Module); });
});

EM_JS(void, tellPageMode, (int mode), {
    if (Module.onVideoMode) Module.onVideoMode(mode, Module);
});

EM_JS(double, localMsOfDay, (), {
    var now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
});

// The run is over: the page shows the status, and the program stays
// suspended for good (an exit through the runtime would end in an uncaught
// exception on the page's event loop).
EM_JS(void, endRun, (int status), {
    if (Module.onProgramExit) Module.onProgramExit(status, Module);
    Asyncify.handleSleep(function() {});
});
// clang-format on

void onKeystrokeCheck() {
    const double now = emscripten_get_now();
    if (now < next_yield) return;
    held_ms += yieldToPage();
    next_yield = emscripten_get_now() + YIELD_INTERVAL_MS;
}

// The local time of day when the program started, then running only while
// the page lets the program run.
dos_time_T pageClock() {
    static const double start_of_day = localMsOfDay();
    static const double start = emscripten_get_now();
    double ms = start_of_day + (emscripten_get_now() - start - held_ms);
    while (ms >= MS_PER_DAY) ms -= MS_PER_DAY;
    if (ms < 0) ms = 0;
    const long total = static_cast<long>(ms) / 10;
    return {static_cast<byte>(total / 360000), static_cast<byte>(total / 6000 % 60),
            static_cast<byte>(total / 100 % 60), static_cast<byte>(total % 100)};
}

void onModeSet(word mode) { tellPageMode(mode); }

[[noreturn]] void exitToPage(int status) {
    std::fflush(stdout);
    endRun(status);
    std::abort();  // not reached: the run is never woken again
}

}  // namespace

void webHostInstall(const program_help_T& help) {
    webHelpInstall(help);
    host_hooks_T hooks;
    hooks.keystroke_check = onKeystrokeCheck;
    hooks.mode_set = onModeSet;
    hooks.title_changed = webTitleChanged;
    hooks.message = webMessage;
    hooks.status_changed = webStatusChanged;
    setHostHooks(hooks);
    setClockSource(pageClock);
    webSaveInstall();
    setExitHandler(exitToPage);
    enterWorldFolder();
}
