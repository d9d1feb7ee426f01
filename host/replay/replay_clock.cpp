/*
 * Reads the time of recordings through one replaceable function pointer; the steady clock behind
 * it counts from an arbitrary start, so its readings serve for differences, not for dates.
 */
#include "host/replay/replay_clock.h"

#include <chrono>
#include <thread>

namespace {
replay_clock_T clock_source = nullptr;
}  // namespace

std::uint64_t replayMicroseconds() {
    if (clock_source != nullptr) return clock_source();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

void setReplayClock(replay_clock_T clock) { clock_source = clock; }

void replayRest() {
#ifndef __EMSCRIPTEN__
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
}
