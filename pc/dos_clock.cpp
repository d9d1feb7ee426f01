// The DOS time of day, from the host's local clock unless a host replaced it.
#include "pc/pc.h"

#include <chrono>
#include <ctime>

namespace {
clock_source_T source = nullptr;

dos_time_T localTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
    const long hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10;
    return {static_cast<byte>(parts.tm_hour), static_cast<byte>(parts.tm_min),
            static_cast<byte>(parts.tm_sec > 59 ? 59 : parts.tm_sec),
            static_cast<byte>(hundredths < 0 ? 0 : (hundredths > 99 ? 99 : hundredths))};
}
}  // namespace

dos_time_T dosGetTime() { return source != nullptr ? source() : localTime(); }

void setClockSource(clock_source_T new_source) { source = new_source; }

clock_source_T clockSource() { return source != nullptr ? source : localTime; }
