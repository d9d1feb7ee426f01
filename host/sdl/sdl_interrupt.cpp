// Ctrl+C is SIGINT; SIGTERM (a service manager, `timeout`, shutdown) and
// SIGHUP (the terminal or the session closing) ask the same. The window's
// thread blocks them so that a signal always lands on the engine's thread.
#include "host/sdl/sdl_interrupt.h"

#include <signal.h>

#include <atomic>

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void onInterrupt(int) { interrupted.store(true); }

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void catchInterrupt() {
    for (const int signal : ENDING_SIGNALS) {
        // One ignored from the start (nohup, a script's &) stays ignored.
        struct sigaction inherited = {};
        sigaction(signal, nullptr, &inherited);
        if (inherited.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        action.sa_flags = SA_RESETHAND;  // the second one ends the program at once
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

bool interruptAsked() { return interrupted.load(std::memory_order_relaxed); }

std::thread startThreadWithoutInterrupt(void (*body)()) {
    sigset_t interrupt;
    sigset_t previous;
    sigemptyset(&interrupt);
    for (const int signal : ENDING_SIGNALS) sigaddset(&interrupt, signal);
    // A write to a closed X connection fails with EPIPE instead, which Xlib
    // reports as a lost display.
    sigaddset(&interrupt, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
    std::thread started(body);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}
