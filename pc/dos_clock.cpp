// The DOS time of day, from the host's local clock unless a host replaced it.
// The PC's clock can stand still (a host whose window nobody sees) and then
// goes on from where it stopped: the time it stood still is left out of
// every time of day after it.
#include "pc/pc.h"

#include <chrono>
#include <ctime>

namespace {
using system_T = std::chrono::system_clock;

clock_source_T source = nullptr;
bool stopped = false;
system_T::time_point stopped_at;
system_T::duration stood_still{};  // left out since power on, all stops together

system_T::time_point pcNow() { return stopped ? stopped_at : system_T::now() - stood_still; }

dos_time_T localTime() {
    const auto now = pcNow();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
    const auto hundredths =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10);
    return {static_cast<byte>(parts.tm_hour), static_cast<byte>(parts.tm_min),
            static_cast<byte>(parts.tm_sec > 59 ? 59 : parts.tm_sec),
            static_cast<byte>(hundredths < 0 ? 0 : (hundredths > 99 ? 99 : hundredths))};
}
}  // namespace

dos_time_T dosGetTime() { return source != nullptr ? source() : localTime(); }

void setClockSource(clock_source_T new_source) { source = new_source; }

clock_source_T clockSource() { return source != nullptr ? source : localTime; }

void stopClock() {
    if (stopped) return;
    stopped_at = pcNow();
    stopped = true;
}

void startClock() {
    if (!stopped) return;
    stood_still = system_T::now() - stopped_at;
    stopped = false;
}
