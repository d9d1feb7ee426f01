// Ctrl+C is SIGINT, and the window's thread blocks it so that the signal
// always lands on the engine's thread.
#include "host/sdl/sdl_interrupt.h"

#include <signal.h>

#include <atomic>

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void onInterrupt(int) { interrupted.store(true); }

}  // namespace

void catchInterrupt() {
    struct sigaction inherited = {};
    sigaction(SIGINT, nullptr, &inherited);
    if (inherited.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

bool interruptAsked() { return interrupted.load(std::memory_order_relaxed); }

std::thread startThreadWithoutInterrupt(void (*body)()) {
    sigset_t interrupt;
    sigset_t previous;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    // A write to a closed X connection fails with EPIPE instead, which Xlib
    // reports as a lost display.
    sigaddset(&interrupt, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
    std::thread started(body);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}
