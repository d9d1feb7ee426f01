#pragma once
// The real time of recordings: microseconds of a steady clock, which a tool
// that makes a recording of its own can replace (nullptr: the steady clock).
#include <cstdint>

using replay_clock_T = std::uint64_t (*)();
std::uint64_t replayMicroseconds();
void setReplayClock(replay_clock_T clock);

// A moment's rest while a replay waits for a keystroke's time: a
// millisecond's sleep, or nothing on the web page, whose host hands the
// thread to the page in its keystroke check instead.
void replayRest();
