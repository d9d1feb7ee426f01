/*
 * Keeps a running total that one thread raises and another waits on. Since it is never reset here,
 * a frame taken before the wait begins still counts.
 */
#include "host/sdl/sdl_vsync.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Bounds how late `wake` is noticed.
constexpr auto WAKE_CHECK = std::chrono::milliseconds(50);

std::mutex present_lock;
std::condition_variable present_signal;
unsigned long taken = 0;  // under present_lock

}  // namespace

void waitForTaken(unsigned long frames, bool (*wake)()) {
    std::unique_lock<std::mutex> hold(present_lock);
    while (taken < frames && !wake()) present_signal.wait_for(hold, WAKE_CHECK);
}

void frameTaken() {
    {
        const std::lock_guard<std::mutex> hold(present_lock);
        taken++;
    }
    present_signal.notify_all();
}
