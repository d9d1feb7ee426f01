// The programs' loop polls the keyboard and never waits, and the page has
// one thread: so every few milliseconds a keystroke check hands the thread
// to the page (an Asyncify suspension, woken by a MessageChannel message
// rather than a timer, which the browser holds back by some milliseconds).
// Meanwhile the page takes its key events, which go straight into the BIOS
// buffer, and draws video memory at its animation frames, and also at the
// end of the turn after a key (so that the key's picture need not wait for
// the next animation frame). The checks come between frames, so the page
// always finds a whole frame in video memory.
#include "host/web/web_host.h"

#include "host/web/web_save.h"
#include "host/web/web_world.h"
#include "pc/pc.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Long enough that the hand-overs cost the engine a few per cent of its
// time, short enough that a key reaches the picture within a display frame.
constexpr double YIELD_INTERVAL_MS = 4.0;

double next_yield = 0;

// clang-format off
EM_JS(void, yieldToPage, (), {
    Asyncify.handleSleep(function(wakeUp) {
        // Here only on the way out: waking calls this import once more.
        if (Module.onTurnEnd) Module.onTurnEnd(Module);
        var channel = Module.isoYieldChannel;
        if (!channel) {
            channel = Module.isoYieldChannel = new MessageChannel();
            channel.port1.onmessage = function() { if (!Module.isoStopped) Module.isoWakeUp(); };
        }
        Module.isoWakeUp = wakeUp;
        channel.port2.postMessage(0);
    });
});

EM_JS(void, tellPageMode, (int mode), {
    if (Module.onVideoMode) Module.onVideoMode(mode, Module);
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
    yieldToPage();
    next_yield = emscripten_get_now() + YIELD_INTERVAL_MS;
}

void onModeSet(word mode) { tellPageMode(mode); }

[[noreturn]] void exitToPage(int status) {
    std::fflush(stdout);
    endRun(status);
    std::abort();  // not reached: the run is never woken again
}

}  // namespace

void webHostInstall() {
    host_hooks_T hooks;
    hooks.keystroke_check = onKeystrokeCheck;
    hooks.mode_set = onModeSet;
    hooks.title_changed = webTitleChanged;
    setHostHooks(hooks);
    webSaveInstall();
    setExitHandler(exitToPage);
    enterWorldFolder();
}
