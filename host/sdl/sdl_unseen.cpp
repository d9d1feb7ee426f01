// The window's thread tells and the engine's thread waits: a flag for the
// engine's frequent look, a condition for its sleep.
#include "host/sdl/sdl_unseen.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// How often a sleeping engine looks at its reasons to wake other than being
// seen: a Ctrl+C's flag cannot signal a condition.
constexpr auto WAKE_CHECK = std::chrono::milliseconds(100);

std::mutex unseen_lock;
std::condition_variable unseen_signal;
std::atomic<bool> unseen{false};

}  // namespace

void setWindowUnseen(bool now_unseen) {
    if (unseen.load(std::memory_order_relaxed) == now_unseen) return;
    {
        const std::lock_guard<std::mutex> hold(unseen_lock);
        unseen.store(now_unseen, std::memory_order_relaxed);
    }
    unseen_signal.notify_all();
}

bool windowUnseen() { return unseen.load(std::memory_order_relaxed); }

void sleepWhileUnseen(bool (*wake)()) {
    std::unique_lock<std::mutex> hold(unseen_lock);
    while (unseen.load(std::memory_order_relaxed) && !wake()) {
        unseen_signal.wait_for(hold, WAKE_CHECK);
    }
}
